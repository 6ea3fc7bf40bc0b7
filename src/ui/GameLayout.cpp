#include "ui/GameLayout.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include "core/EnumNames.h"
#include "core/Enums.h"

namespace quillor {

namespace {

constexpr float kWidth = LayoutTree::kCanvasWidth;
constexpr float kHeight = LayoutTree::kCanvasHeight;

// The screens reached from the menu frame's buttons, with their captions.
struct MenuButton {
    const char* screen;
    const char* captionKey;
};
constexpr MenuButton kMenuButtons[] = {
    {"menu", "menu.mainMenu"},     {"team", "menu.team"},         {"transfers", "menu.transfers"},
    {"training", "menu.training"}, {"academy", "menu.academy"},   {"merch", "menu.merch"},
    {"league", "menu.league"},     {"sponsoroffer", "menu.sponsor"}, {"event", "menu.events"},
    {"stats", "menu.stats"},       {"settings", "menu.settings"},
};

// A map's name as shown ("Mirage") and as its pictures are keyed ("mirage").
std::string MapTitle(int map) { return std::string(EnumName(static_cast<Map>(map))); }
std::string MapKey(int map) {
    std::string key = MapTitle(map);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

GameLayout::GameLayout(LayoutTree& tree, const Theme* theme) : tree_(tree), theme_(theme) {
    LayoutHandle canvas = Panel(tree_.Root(), "canvas", 0, 0, kWidth, kHeight);
    Stretch(canvas);
    // The background is wider than the screen and drifts by up to 900 either way; its frame
    // shows the screen's part.
    LayoutHandle backdrop = Panel(canvas, "menuBackdrop", 0, 0, kWidth, kHeight);
    Stretch(backdrop);
    tree_.Get(backdrop)->clipChildren = true;
    LayoutHandle background =
        Image(backdrop, "menuBackground", 0, 0, kWidth + 1800, kHeight, "menu_background");
    Anchoring drift;
    drift.x = AnchorX::Stretch;
    drift.y = AnchorY::Stretch;
    drift.marginLeft = drift.marginRight = -900;
    tree_.Get(background)->coverPicture = true;
    Anchor(background, drift);
    BuildScreens(canvas);
    BuildMenuFrame(canvas);
    BuildWelcome(canvas);
    BuildTutorial(canvas);
    BuildPopUps(canvas);
}

const std::vector<std::string>& GameLayout::ScreenPanels() {
    static const std::vector<std::string> panels = {
        "welcomeUI",      "matchUI",       "pickbansUI",       "mainUI",
        "academyUI",      "trainingUI",    "transfersUI",      "statsUI",
        "teamUI",         "eventUI",       "leagueUI",         "merchUI",
        "transfersSettingsUI", "transfersListUI", "eventPreviewUI", "resultsUI",
        "sponsorUI",      "sponsorOfferUI", "statteamsUI",     "teamChoiceUI",
        "settingsUI",     "careerEndUI",
    };
    return panels;
}

LayoutHandle GameLayout::operator[](std::string_view name) const {
    for (const auto& [n, handle] : named_) {
        if (n == name) return handle;
    }
    throw std::out_of_range("the layout has no object named " + std::string(name));
}

bool GameLayout::Has(std::string_view name) const {
    for (const auto& entry : named_) {
        if (entry.first == name) return true;
    }
    return false;
}

// Screens: every panel of the switch list covers the canvas. Each starts hidden; the screen
// switch shows the ones a screen needs.
void GameLayout::BuildScreens(LayoutHandle canvas) {
    for (const std::string& name : ScreenPanels()) {
        if (name == "welcomeUI") continue;  // built with the welcome sequence, on top
        LayoutHandle panel = Panel(canvas, name, 0, 0, kWidth, kHeight);
        Stretch(panel);
        tree_.SetActive(panel, false);
    }
    // Screens with parts waiting off the canvas — the menu's second page, the veto's board
    // parked above it — show only what is on it.
    for (const char* clipped : {"mainUI", "pickbansUI", "eventUI"}) {
        tree_.Get((*this)[clipped])->clipChildren = true;
    }
    BuildMainMenu((*this)["mainUI"]);
    BuildSettings((*this)["settingsUI"]);
    BuildVeto((*this)["pickbansUI"]);
    BuildMatch((*this)["matchUI"]);
    BuildTeamChoice((*this)["teamChoiceUI"]);
    BuildStatTeamsTabs((*this)["statteamsUI"]);
}

// The menu frame: a bar of buttons to every screen, shown by every screen but the match and
// the veto.
void GameLayout::BuildMenuFrame(LayoutHandle canvas) {
    LayoutHandle frame = Panel(canvas, "menuUI", 0, 0, kWidth, kHeight);
    Stretch(frame);
    float y = 440;
    for (const MenuButton& button : kMenuButtons) {
        Pin(Button(frame, std::string("menu_") + button.screen, -840, y, 220, 70,
                   std::string("SwitchMenu:") + button.screen, button.captionKey));
        y -= 80;
    }
    Pin(Button(frame, "exitButton", -840, y - 20, 220, 70, "ExitGame", "menu.saveAndQuit"));
}

// The main menu: a strip of two pages that the page turn slides by 1920 units, with two page
// markers, the dashboard labels and the next-day button.
void GameLayout::BuildMainMenu(LayoutHandle mainUI) {
    // The two pages turn inside a frame of the canvas's width, so that on a wide screen the
    // page waiting beside the shown one stays hidden.
    LayoutHandle pages = Panel(mainUI, "mmView", 0, 0, kWidth, kHeight);
    tree_.Get(pages)->clipChildren = true;
    LayoutHandle strip = Panel(pages, "mmTransform", 960, 0, 2 * kWidth, kHeight);
    LayoutHandle page1 = Panel(strip, "mmPage1", -960, 0, kWidth, kHeight);
    Panel(strip, "mmPage2", 960, 0, kWidth, kHeight);
    // The marker of the page shown is twice the other's size; a page turn swaps the sizes.
    Image(mainUI, "mmB1", -20, -500, 32, 32, "page_marker");
    Image(mainUI, "mmB2", 20, -500, 16, 16, "page_marker");
    Pin(Button(mainUI, "pageButton", 860, -500, 120, 70, "MainMenuSwitchPage"));
    Pin(Button(mainUI, "nextDayButton", 760, -420, 300, 100, "NextDay", "menu.nextDay"));

    Label(page1, "mainDate", 600, 440, 400, 60, 36);
    Label(page1, "mainNextMatch", 0, 300, 900, 80, 38);
    Label(page1, "mainValue", 0, 160, 600, 60, 36);
    Label(page1, "main1st", -120, 40, 100, 60, 36);
    Label(page1, "main2nd", 0, 40, 100, 60, 36);
    Label(page1, "main3rd", 120, 40, 100, 60, 36);
    const char* roleIcons[] = {"role_sniper", "role_entry", "role_igl", "role_lurk", "role_support"};
    float x = -240;
    for (const char* icon : roleIcons) {
        Image(page1, "mainRoles", x, -100, 90, 90, icon);
        x += 120;
    }
    Label(page1, "mainStat", -200, -260, 300, 60, 32);
    Label(page1, "mainNick", 0, -260, 300, 60, 32);
    Label(page1, "mainStatValue", 200, -260, 200, 60, 32);
    BuildNews((*this)["mmPage2"]);
}

// The news feed on the second page: four headlines, the newest at the bottom.
void GameLayout::BuildNews(LayoutHandle page) {
    float y = 300;
    for (int i = 0; i < 4; ++i) {
        Label(page, "evNews", 0, y, 1400, 80, 36);
        y -= 110;
    }
}

// The veto screen, the whole screen without the menu frame: the head-to-head card of one
// player per team, mirrored so that the two values of each figure stand side by side in the
// middle; the buttons that change the players and bring the map board in; the board itself
// (parked above the screen, slid down over a shade); and the description panel.
void GameLayout::BuildVeto(LayoutHandle pickbansUI) {
    // Low enough for the board to cover it when it comes down.
    Style(Label(pickbansUI, "pbTitle", 0, 448, 1000, 72, 52, "veto.headToHead"), "title");
    BuildVetoCard(pickbansUI, 1, -416);
    BuildVetoCard(pickbansUI, 2, 416);
    const LayoutHandle toMaps =
        Button(pickbansUI, "pbToMaps", 0, -432, 440, 88, "PBPlayersToMaps", "veto.toMaps");
    Paint(toMaps, "primary");
    Style((*this)["pbToMapsCaption"], "body", "primaryText");
    tree_.Get((*this)["pbToMapsCaption"])->bold = true;

    // The info button in the top right corner, an icon in the title's line.
    const LayoutHandle info = Button(pickbansUI, "pbInfo", 888, 448, 88, 88, "PBMoreInfo");
    Paint(Image(info, "pbInfoIcon", 0, 0, 48, 48, "match_info"), "text");
    Pin(info);

    BuildVetoBoard(pickbansUI);

    // How the veto goes, with what the board's two marks mean.
    const LayoutHandle description = Image(pickbansUI, "pbDescription", 0, 0, 1080, 520, "popup");
    tree_.Get(description)->scale = {0, 0, 0};
    const LayoutHandle heading =
        Label(description, "pbDescriptionTitle", 0, 186, 760, 64, 44, "veto.title");
    Style(heading, "header");
    tree_.Get(heading)->bold = true;
    const LayoutHandle text =
        Label(description, "pbDescriptionText", 0, 48, 920, 176, 36, "veto.howItWorks");
    Style(text, "body");
    tree_.Get(text)->wrap = true;
    struct Mark {
        const char* icon;
        const char* captionKey;
        float x;
    };
    for (const Mark& mark :
         {Mark{"ban_marker", "veto.ban", -230}, Mark{"pick_marker", "veto.pick", 230}}) {
        Image(description, "pbDescriptionMark", mark.x - 120, -136, 72, 72, mark.icon);
        Style(Label(description, "pbDescriptionMarkText", mark.x + 36, -136, 220, 56, 32,
                    mark.captionKey),
              "body", "text", HAlign::Left);
    }
    const LayoutHandle close =
        Button(description, "pbDescriptionClose", 480, 204, 88, 88, "PBCoverInfo");
    Paint(Image(close, "pbDescriptionCloseIcon", 0, 0, 48, 48, "icon_close"), "text");
}

// One side of the head-to-head card; the labels and images end in the team's number. The first
// team's card is on the left, the second's on the right, each mirrored: the portrait and the
// captions at the outer edge, the values at the inner edge, next to the other player's.
void GameLayout::BuildVetoCard(LayoutHandle pickbansUI, int team, float x) {
    const std::string n = std::to_string(team);
    // +1 towards the card's outer edge, -1 towards the middle of the screen.
    const float out = team == 1 ? -1.0f : 1.0f;
    const auto at = [out](float fromCentre) { return out * fromCentre; };
    const HAlign outer = team == 1 ? HAlign::Left : HAlign::Right;
    const HAlign inner = team == 1 ? HAlign::Right : HAlign::Left;
    const auto style = [this](LayoutHandle label, std::string_view type, std::string_view colour,
                              HAlign align, bool bold) {
        Style(label, type, colour, align);
        tree_.Get(label)->bold = bold;
        return label;
    };

    const LayoutHandle card = Image(pickbansUI, "pbCard" + n, x, 18, 800, 780, "card");
    Image(card, "pbPortrait" + n, at(304), 278, 144, 144, "portrait");
    style(Label(card, "pbNickname" + n, at(-84), 308, 584, 64, 52), "title", "text", outer, true);
    style(Label(card, "pbTeamName" + n, at(-84), 254, 584, 44, 32), "label", "muted", outer, false);
    Image(card, "pbFlag" + n, at(181), 198, 54, 36);
    Paint(Image(card, "pbRole" + n, at(114), 198, 48, 48), "text");
    style(Label(card, "pbStrengthCaption" + n, at(-136), 198, 176, 40, 28, "veto.strength"),
          "caption", "muted", inner, false);
    style(Label(card, "pbStrength" + n, at(-280), 198, 88, 56, 44), "header", "text",
          HAlign::Center, true);
    Image(card, "pbUp" + n, at(-354), 198, 44, 44, "arrow_up");
    Image(card, "pbDown" + n, at(-354), 198, 44, 44, "arrow_down");

    struct Row {
        const char* name;
        const char* caption;  // statistic abbreviations are the same in every language
        const char* captionKey;
    };
    const Row rows[] = {
        {"pbRating", "Rating", nullptr}, {"pbKpr", "KPR", nullptr},
        {"pbDpr", "DPR", nullptr},       {"pbImpact", "Impact", nullptr},
        {"pbKast", "KAST", nullptr},     {"pbValue", nullptr, "veto.marketValue"},
        {"pbMvp", "MVP", nullptr},       {"pbEvp", "EVP", nullptr},
        {"pbTrophies", nullptr, "veto.trophies"},
    };
    float y = 124;
    bool alternate = false;
    for (const Row& row : rows) {
        Paint(Image(card, "pbRowBack", 0, y, 752, 44, "row"), alternate ? "rowAlt" : "raised");
        alternate = !alternate;
        const LayoutHandle caption = Label(card, std::string(row.name) + "Caption" + n, at(156),
                                           y, 400, 44, 32, row.captionKey ? row.captionKey : "");
        if (row.caption) tree_.Get(caption)->text = row.caption;
        style(caption, "label", "muted", outer, false);
        style(Label(card, row.name + n, at(-216), y, 280, 44, 36), "number", "text", inner, true);
        y -= 46;
    }
    Button(card, "pbNextPlayer" + n, 0, -326, 360, 88, "ChangePlayerTeam" + n, "veto.nextPlayer");
    Style((*this)["pbNextPlayer" + n + "Caption"], "label");
}

// The map board: seven tiles, four above and three below, each the map's radar and name, a
// banned map darkened under a cross and a picked one outlined under a tick. A line under the
// title says what the next tap does. The board's holder sits 400 units above the centre; the
// board parks above the screen at 810 and slides down to -405.75 (its centre then sits on the
// screen's), over a shade that hides the card. The return button travels with it along x by
// the same 1215.75 units, from off the left edge to the board's bottom left corner.
void GameLayout::BuildVetoBoard(LayoutHandle pickbansUI) {
    const LayoutHandle shade = Image(pickbansUI, "pbMapsShadow", 0, 0, kWidth, kHeight, "shade");
    Stretch(shade);
    Paint(shade, "shade");
    tree_.Get(shade)->color.a = 0;
    tree_.SetActive(shade, false);

    const LayoutHandle holder = Panel(pickbansUI, "pbBoard", 0, 400, 0, 0);
    // 960 tall: it covers the card's button when it is down and stays off a 4:3 screen (half
    // a height of 720) when it is parked.
    const LayoutHandle board = Image(holder, "pbMaps", 0, 810, 1680, 960, "popup");
    Style(Label(board, "pbMapsTitle", 0, 420, 800, 72, 48, "veto.title"), "title");
    struct Next {
        const char* name;
        const char* captionKey;
        const char* colour;
    };
    for (const Next& next : {Next{"pbNextBan", "veto.ban", "negative"},
                             Next{"pbNextPick", "veto.pick", "positive"}}) {
        const LayoutHandle label = Label(board, next.name, 0, 360, 600, 48, 32, next.captionKey);
        Style(label, "body", next.colour);
        tree_.Get(label)->bold = true;
        tree_.SetActive(label, false);
    }
    for (int map = 0; map < kMapCount; ++map) {
        const float x = map < 4 ? -558.0f + 372.0f * static_cast<float>(map)
                                : -372.0f + 372.0f * static_cast<float>(map - 4);
        const float y = map < 4 ? 155.0f : -191.0f;
        const LayoutHandle button =
            Button(board, "pbMap", x, y, 340, 330, "ChooseMap:" + std::to_string(map));
        Image(button, "pbMapRadar", 0, 34, 232, 232, "map_" + MapKey(map) + "_radar");
        const LayoutHandle title = Label(button, "pbMapName", 0, -126, 300, 48, 36);
        tree_.Get(title)->text = MapTitle(map);
        Style(title, "body");
        tree_.Get(title)->bold = true;
        const LayoutHandle ban = Image(button, "pbBans", 0, 0, 340, 330, "card");
        Paint(ban, "shade");
        Image(ban, "pbBanMark", 0, 34, 128, 128, "ban_marker");
        tree_.SetActive(ban, false);
        const LayoutHandle pick = Image(button, "pbPicks", 0, 0, 340, 330, "row_highlight");
        Paint(pick, "positive");
        Image(pick, "pbPickMark", 0, 34, 128, 128, "pick_marker");
        tree_.SetActive(pick, false);
    }
    Button(pickbansUI, "pbButtonReturn", -1776, -416, 400, 88, "PBMapsToPlayers",
           "veto.toPlayers");
    Style((*this)["pbButtonReturnCaption"], "label");
}

// The match screen, laid out like a broadcast on the map's background: the scoreboard at the
// top (each team's plate with its side's colour and how many are alive, the rounds, the maps
// won, the map and the round), the two line-ups down the screen's edges, and between them the
// radar and the kill feed. The backgrounds and radars of all seven maps are built hidden; one
// of each is shown per map. The two marker templates stay hidden; markers are copies placed
// on the radar's anchors.
void GameLayout::BuildMatch(LayoutHandle matchUI) {
    for (int map = 0; map < kMapCount; ++map) {
        LayoutHandle background = Image(matchUI, "mapBackground", 0, 0, kWidth, kHeight,
                                        "map_" + MapKey(map) + "_background");
        Stretch(background);
        tree_.Get(background)->coverPicture = true;
        tree_.SetActive(background, false);
    }
    const auto bold = [this](LayoutHandle label) { tree_.Get(label)->bold = true; };

    // The score in the middle, held to the top edge.
    const LayoutHandle score = Image(matchUI, "matchScore", 0, 456, 480, 120, "card");
    Anchoring top;
    top.safeArea = true;
    top.y = AnchorY::Top;
    top.offset.y = 456 - kHeight / 2;
    Anchor(score, top);
    for (int team = 1; team <= 2; ++team) {
        const std::string n = std::to_string(team);
        const float side = team == 1 ? -1.0f : 1.0f;
        const LayoutHandle rounds = Label(score, "rounds" + n, side * 160, 12, 120, 80, 64);
        Style(rounds, "hero");
        bold(rounds);
        // One mark per map the team needs; the match screen shows as many as the format asks.
        for (int k = 0; k < 3; ++k) {
            const LayoutHandle pip =
                Image(score, "mapPip" + n, side * 160, -40, 14, 14, "page_marker");
            Paint(pip, "faint");
            tree_.SetActive(pip, false);
        }
    }
    Style(Label(score, "matchMapName", 0, 24, 200, 40, 28), "caption", "muted");
    Style(Label(score, "roundNumber", 0, -18, 200, 44, 32), "label");

    // The teams' plates in the top corners: the alive count at the outer end, the name
    // towards the score, and a stripe in the colour of the side the team plays.
    for (int team = 1; team <= 2; ++team) {
        const std::string n = std::to_string(team);
        const float out = team == 1 ? -1.0f : 1.0f;
        const LayoutHandle plate =
            Image(matchUI, "teamPlate" + n, out * 596, 456, 680, 104, "card");
        Pin(plate);
        Paint(Image(plate, "teamSide" + n, out * -328, 0, 8, 72, "bar"), "line");
        const LayoutHandle name = Label(plate, "teamname" + n, out * -68, 0, 496, 60, 44);
        Style(name, "header", "text", team == 1 ? HAlign::Right : HAlign::Left);
        Style(Label(plate, "alive" + n + "Caption", out * 262, 22, 128, 36, 28, "match.alive"),
              "caption", "muted");
        const LayoutHandle alive = Label(plate, "alive" + n, out * 262, -16, 128, 52, 40);
        Style(alive, "header");
        bold(alive);
    }

    // The line-ups down the left and right edges, team1's on the left. Like the radar and the
    // feed they keep their distance to the top, so that on a taller screen the scoreboard
    // stays with them and the extra height shows the map's ground below.
    for (int team = 1; team <= 2; ++team) {
        const float out = team == 1 ? -1.0f : 1.0f;
        const LayoutHandle column =
            Panel(matchUI, "team" + std::to_string(team) + "Column", out * 696, -56, 480, 856);
        Anchoring edge;
        edge.safeArea = true;
        edge.x = team == 1 ? AnchorX::Left : AnchorX::Right;
        edge.y = AnchorY::Top;
        edge.offset = {out * (696 - kWidth / 2), -56 - kHeight / 2};
        Anchor(column, edge);
        for (int slot = 0; slot < 5; ++slot) {
            BuildMatchSlot(column, 0, 348 - 174.0f * static_cast<float>(slot));
        }
    }

    // The radar of the map, drawn at 1.625 times its own size.
    const LayoutHandle radarFrame = Image(matchUI, "radarFrame", -216, 100, 448, 544, "card");
    Style(Label(radarFrame, "radarCaption", 0, 248, 408, 40, 28, "match.radar"), "caption",
          "muted");
    top.offset.y = 100 - kHeight / 2;
    Anchor(radarFrame, top);
    LayoutHandle radar = Panel(radarFrame, "radar", 0, -20, 0, 0);
    for (int map = 0; map < kMapCount; ++map) {
        LayoutHandle picture = Image(radar, "mapRadars", 0, 0, 256, 256,
                                     "map_" + MapKey(map) + "_radar");
        tree_.Get(picture)->scale = {1.625f, 1.625f, 1.625f};
        tree_.SetActive(picture, false);
    }

    // The kill feed: killer, weapon, victim. The boxes take a 6-character nickname at 32 units
    // and a 16-character one at the 12 the feed's size rule gives it.
    const LayoutHandle feed = Image(matchUI, "killFeed", 232, 100, 416, 544, "card");
    Anchor(feed, top);
    Style(Label(feed, "killFeedCaption", 0, 248, 376, 40, 28, "match.killFeed"), "caption",
          "muted");
    for (int line = 0; line < 9; ++line) {
        const LayoutHandle row =
            Image(feed, "kills", 0, 200 - 52.0f * static_cast<float>(line), 400, 46, "row");
        Paint(row, "raised");
        Style(Label(row, "player1s", -120, 0, 160, 46, 32), "label", "text", HAlign::Right);
        Paint(Image(row, "sprites", 0, 0, 64, 24), "text");
        Style(Label(row, "player2s", 120, 0, 160, 46, 32), "label", "text", HAlign::Left);
        tree_.SetActive(row, false);
    }

    LayoutHandle tt = Image(matchUI, "ttDown", 0, 0, 12, 12, "match_fallen");
    Paint(tt, "sideT");
    tree_.SetActive(tt, false);
    LayoutHandle ct = Image(matchUI, "ctDown", 0, 0, 12, 12, "match_fallen");
    Paint(ct, "sideCT");
    tree_.SetActive(ct, false);
}

// One player's row of a line-up: the portrait at the screen's edge, the nickname, then kills
// and deaths, money and the icon of the carried weapon. Rows of the right-hand line-up are
// mirrored.
void GameLayout::BuildMatchSlot(LayoutHandle matchUI, float x, float y) {
    // +1 towards the screen's edge the line-up stands at.
    const float out = tree_.Get(matchUI)->position.x < 0 ? -1.0f : 1.0f;
    const HAlign outer = out < 0 ? HAlign::Left : HAlign::Right;
    LayoutHandle slot = Image(matchUI, "playerSlot", x, y, 480, 160, "card");
    Image(slot, "players", out * 172, 0, 104, 104, "portrait");
    const LayoutHandle nickname = Label(slot, "nicknames", out * -60, 32, 328, 52, 36);
    Style(nickname, "body", "text", outer);
    tree_.Get(nickname)->bold = true;
    const LayoutHandle kd = Label(slot, "kd", out * 54, -30, 100, 48, 32);
    Style(kd, "label", "text", outer);
    tree_.Get(kd)->bold = true;
    Style(Label(slot, "balance", out * -62, -30, 124, 48, 32), "label", "muted", outer);
    Paint(Image(slot, "boughtDevice", out * -176, -30, 96, 36), "text");
}

// Settings: three rings cycled with arrows, and the volume slider.
void GameLayout::BuildSettings(LayoutHandle settingsUI) {
    Label(settingsUI, "settingsTitle", 0, 440, 800, 80, 52, "settings.title");
    struct Ring {
        const char* name;
        const char* captionKey;
        const char* value;
        const char* left;
        const char* right;
        float y;
    };
    const Ring rings[] = {
        {"language", "settings.language", "languageText", "LanguageSettingLeft",
         "LanguageSettingRight", 240},
        {"framerate", "settings.frameRate", "framerateText", "FrameSettingLeft",
         "FrameSettingRight", 80},
        {"results", "settings.results", "resultsText", "ResultsSettingLeft",
         "ResultsSettingRight", -80},
    };
    for (const Ring& ring : rings) {
        Label(settingsUI, std::string(ring.name) + "Caption", -400, ring.y, 400, 70, 40,
              ring.captionKey);
        Button(settingsUI, std::string(ring.name) + "Left", 80, ring.y, 80, 80, ring.left);
        Label(settingsUI, ring.value, 300, ring.y, 320, 70, 40);
        Button(settingsUI, std::string(ring.name) + "Right", 520, ring.y, 80, 80, ring.right);
    }
    Label(settingsUI, "volumeCaption", -400, -240, 400, 70, 40, "settings.volume");
    LayoutHandle volume = Slider(settingsUI, "volumeSlider", 300, -240, 520, 40);
    tree_.Get(volume)->action = "SoundSetting";
    Button(settingsUI, "newCareerButton", 0, -420, 400, 90, "NewGame", "menu.newCareer");
}

// The team choice: three offer cards side by side, each with the club's name, ranking place,
// star player and average age and a button to take it, and the button to stay with the
// current club. The cards share their label names; look them up within a card.
void GameLayout::BuildTeamChoice(LayoutHandle teamChoiceUI) {
    Label(teamChoiceUI, "tcHeading", 0, 440, 1000, 80, 52, "teamChoice.title");
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        LayoutHandle card = Image(teamChoiceUI, "tcCard" + index, -500 + 500.0f * i, 40, 440, 620,
                                  "popup");
        Label(card, "tcTitle", 0, 230, 400, 70, 44);
        Label(card, "tcPlacement", 0, 120, 400, 60, 32);
        Label(card, "tcStar", 0, 40, 400, 60, 32);
        Label(card, "tcAge", 0, -40, 400, 60, 32);
        Button(card, "tcOffer" + index, 0, -220, 300, 90, "TeamOffer:" + index, "teamChoice.take");
    }
    Button(teamChoiceUI, "staybutt", 0, -400, 500, 90, "StayWithTeam", "teamChoice.stay");
}

// The two tabs of the team statistics, world ranking and top players; either tab flips the
// selection. The selected tab is tinted, the ranking at first.
void GameLayout::BuildStatTeamsTabs(LayoutHandle statteamsUI) {
    LayoutHandle teams = Button(statteamsUI, "stTS", -200, 440, 360, 80, "SwitchStats",
                                "stats.worldRanking");
    tree_.Get(teams)->color = {253.0f / 255, 63.0f / 255, 90.0f / 255, 1};
    Button(statteamsUI, "stPS", 200, 440, 360, 80, "SwitchStats", "stats.topPlayers");
}

// The welcome screen, shown at start-up above everything but the pop-ups.
void GameLayout::BuildWelcome(LayoutHandle canvas) {
    LayoutHandle welcome = Panel(canvas, "welcomeUI", 0, 0, kWidth, kHeight);
    // The whole picture is the button: a tap anywhere leaves the welcome.
    Stretch(welcome);
    LayoutHandle image = Button(welcome, "welcomeImage", 0, 0, kWidth, kHeight, "WelcomeContinue");
    Stretch(image);
    tree_.Get(image)->coverPicture = true;
    tree_.Get(image)->picture = "welcome";
    tree_.Get(image)->color = {1, 1, 1, 1};
    Label(welcome, "welcomeText", 0, -380, 1200, 90, 48, "welcome.tapToContinue");
}

// The tutorial: a panel over the screens (but under the pop-ups) with one highlight overlay
// per step, each carrying its step's text, and the next button on top. Hidden until the
// tutorial starts; the overlays take the touches meant for the menu beneath.
void GameLayout::BuildTutorial(LayoutHandle canvas) {
    LayoutHandle tutorial = Panel(canvas, "tutorialUI", 0, 0, kWidth, kHeight);
    Stretch(tutorial);
    for (int step = 0; step < 12; ++step) {
        LayoutHandle mask = Image(tutorial, "tuMasks", 0, 0, kWidth, kHeight, "tutorial_mask");
        Stretch(mask);
        tree_.Get(mask)->color = {0, 0, 0, 0.6f};
        Label(mask, "tuText", 0, -300, 1400, 160, 36, "tutorial.step" + std::to_string(step));
        tree_.SetActive(mask, false);
    }
    Label(tutorial, "tuTitle", 0, 440, 800, 70, 44, "tutorial.title");
    Pin(Button(tutorial, "tutorialNext", 760, -460, 260, 90, "TutorialNext", "tutorial.next"));
    tree_.SetActive(tutorial, false);
}

// Pop-ups: the message, the yes/no question, the academy form and the description panel. A
// pop-up is closed at scale 0 and open at scale 1; the open and close animations scale them.
void GameLayout::BuildPopUps(LayoutHandle canvas) {
    auto closed = [this](LayoutHandle panel) {
        LayoutObject* object = tree_.Get(panel);
        object->scale = {0, 0, 0};
    };

    LayoutHandle message = Image(canvas, "popupWindow", 0, 0, 1000, 520, "popup");
    closed(message);
    Label(message, "popupText", 0, 60, 900, 300, 40);
    Button(message, "popupClose", 0, -180, 260, 90, "HidePopUp", "common.ok");

    LayoutHandle ask = Image(canvas, "popupWindowAsk", 0, 0, 1000, 520, "popup");
    closed(ask);
    Label(ask, "popupAskText", 0, 60, 900, 300, 40);
    Button(ask, "popupAskYes", -200, -180, 260, 90, "AgreePopUpAsk:1", "common.yes");
    Button(ask, "popupAskNo", 200, -180, 260, 90, "DisagreePopUpAsk:1", "common.no");
    Button(ask, "popupAskClose", 440, 200, 70, 70, "HidePopUpAsk");

    LayoutHandle academy = Image(canvas, "popupWindowAc", 0, 0, 1000, 640, "popup");
    closed(academy);
    Label(academy, "acTitle", 0, 250, 900, 70, 44, "academy.newTalent");
    Button(academy, "popupAcClose", 440, 270, 70, 70, "HidePopUpAc");

    LayoutHandle description = Image(canvas, "descriptionPanel", 0, 0, 1200, 700, "popup");
    closed(description);
    Label(description, "descriptionText", 0, 0, 1100, 600, 34);
    Button(description, "descriptionClose", 560, 310, 70, 70, "PopDownDesc");
}

Color GameLayout::Role(std::string_view colourRole) const {
    return theme_ != nullptr ? theme_->Colour(colourRole) : Color{};
}

float GameLayout::TypeSize(std::string_view typeRole) const {
    return theme_ != nullptr ? theme_->FontSize(typeRole) : 32.0f;
}

void GameLayout::Paint(LayoutHandle object, std::string_view colourRole) {
    if (LayoutObject* target = tree_.Get(object)) target->color = Role(colourRole);
}

void GameLayout::Style(LayoutHandle label, std::string_view typeRole, std::string_view colourRole,
                       HAlign align) {
    LayoutObject* target = tree_.Get(label);
    if (target == nullptr) return;
    target->fontSize = TypeSize(typeRole);
    target->color = Role(colourRole);
    target->hAlign = align;
}

void GameLayout::Anchor(LayoutHandle object, const Anchoring& anchoring) {
    tree_.SetAnchoring(object, anchoring);
}

void GameLayout::Stretch(LayoutHandle object) {
    Anchoring whole;
    whole.x = AnchorX::Stretch;
    whole.y = AnchorY::Stretch;
    Anchor(object, whole);
}

void GameLayout::Pin(LayoutHandle object) {
    const Vec2 at = tree_.Get(object)->position;
    Anchoring corner;
    corner.safeArea = true;
    corner.x = at.x < 0 ? AnchorX::Left : AnchorX::Right;
    corner.y = at.y < 0 ? AnchorY::Bottom : AnchorY::Top;
    corner.offset = {at.x < 0 ? at.x + kWidth / 2 : at.x - kWidth / 2,
                     at.y < 0 ? at.y + kHeight / 2 : at.y - kHeight / 2};
    Anchor(object, corner);
}

LayoutHandle GameLayout::Remember(LayoutHandle object) {
    named_.emplace_back(tree_.Get(object)->name, object);
    return object;
}

LayoutHandle GameLayout::Panel(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h) {
    LayoutHandle panel = tree_.Create(parent, LayoutKind::Panel, std::move(name));
    LayoutObject* object = tree_.Get(panel);
    object->position = {x, y};
    object->size = {w, h};
    return Remember(panel);
}

LayoutHandle GameLayout::Label(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, float fontSize, std::string translationKey) {
    LayoutHandle label = tree_.Create(parent, LayoutKind::Text, std::move(name));
    LayoutObject* object = tree_.Get(label);
    object->position = {x, y};
    object->size = {w, h};
    object->fontSize = fontSize;
    if (!translationKey.empty()) translated_.push_back({label, std::move(translationKey)});
    return Remember(label);
}

LayoutHandle GameLayout::Image(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, std::string picture) {
    LayoutHandle image = tree_.Create(parent, LayoutKind::Image, std::move(name));
    LayoutObject* object = tree_.Get(image);
    object->position = {x, y};
    object->size = {w, h};
    object->picture = std::move(picture);
    Tint(image);
    return Remember(image);
}

void GameLayout::Tint(LayoutHandle object) {
    if (theme_ == nullptr) return;
    LayoutObject* target = tree_.Get(object);
    if (const std::optional<Color> colour = theme_->TintOf(target->picture)) target->color = *colour;
}

LayoutHandle GameLayout::Button(LayoutHandle parent, std::string name, float x, float y, float w,
                                float h, std::string action, std::string captionKey) {
    LayoutHandle button = tree_.Create(parent, LayoutKind::Button, name);
    LayoutObject* object = tree_.Get(button);
    object->position = {x, y};
    object->size = {w, h};
    object->picture = "button";
    object->action = std::move(action);
    Tint(button);
    Remember(button);
    if (!captionKey.empty()) Label(button, name + "Caption", 0, 0, w, h, 32, std::move(captionKey));
    return button;
}

LayoutHandle GameLayout::Input(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, float fontSize, std::string action, int maxLength,
                               bool digitsOnly) {
    LayoutHandle input = tree_.Create(parent, LayoutKind::Input, std::move(name));
    LayoutObject* object = tree_.Get(input);
    object->position = {x, y};
    object->size = {w, h};
    object->fontSize = fontSize;
    object->picture = "input";
    object->action = std::move(action);
    object->maxLength = maxLength;
    object->digitsOnly = digitsOnly;
    object->hAlign = HAlign::Left;
    Tint(input);
    return Remember(input);
}

LayoutHandle GameLayout::Slider(LayoutHandle parent, std::string name, float x, float y, float w,
                                float h) {
    LayoutHandle slider = tree_.Create(parent, LayoutKind::Slider, std::move(name));
    LayoutObject* object = tree_.Get(slider);
    object->position = {x, y};
    object->size = {w, h};
    object->value = 1;
    return Remember(slider);
}

}  // namespace quillor
