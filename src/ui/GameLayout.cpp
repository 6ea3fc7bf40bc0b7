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

// The veto screen: the head-to-head card of one player per team, the buttons that change the
// players and bring the map board in, the board itself (parked above the screen, slid down
// over a shade), and the description panel.
void GameLayout::BuildVeto(LayoutHandle pickbansUI) {
    Label(pickbansUI, "pbTitle", 0, 470, 800, 80, 52, "veto.headToHead");
    BuildVetoCard(pickbansUI, 1, -480);
    BuildVetoCard(pickbansUI, 2, 480);
    Button(pickbansUI, "pbToMaps", 0, -440, 360, 100, "PBPlayersToMaps", "veto.toMaps");
    Button(pickbansUI, "pbInfo", 860, 470, 120, 70, "PBMoreInfo", "common.info");
    BuildVetoBoard(pickbansUI);

    LayoutHandle description = Image(pickbansUI, "pbDescription", 0, 0, 1200, 500, "popup");
    tree_.Get(description)->scale = {0, 0, 0};
    Label(description, "pbDescriptionText", 0, 20, 1100, 360, 36, "veto.howItWorks");
    Button(description, "pbDescriptionClose", 560, 210, 70, 70, "PBCoverInfo");
}

// One side of the head-to-head card; the labels and images end in the team's number.
void GameLayout::BuildVetoCard(LayoutHandle pickbansUI, int team, float x) {
    const std::string n = std::to_string(team);
    LayoutHandle card = Panel(pickbansUI, "pbCard" + n, x, 20, 800, 820);
    Label(card, "pbTeamName" + n, 0, 370, 700, 70, 44);
    Label(card, "pbNickname" + n, 0, 290, 700, 70, 48);
    Image(card, "pbRole" + n, -300, 290, 70, 70);
    Image(card, "pbFlag" + n, 300, 290, 70, 50);
    Label(card, "pbStrengthCaption" + n, -150, 200, 300, 60, 32, "veto.strength");
    Label(card, "pbStrength" + n, 100, 200, 160, 60, 40);
    Image(card, "pbUp" + n, 220, 200, 50, 50, "arrow_up");
    Image(card, "pbDown" + n, 220, 200, 50, 50, "arrow_down");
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
    float y = 120;
    for (const Row& row : rows) {
        LayoutHandle caption = Label(card, std::string(row.name) + "Caption" + n, -150, y, 300,
                                     60, 32, row.captionKey ? row.captionKey : "");
        if (row.caption) tree_.Get(caption)->text = row.caption;
        Label(card, row.name + n, 150, y, 300, 60, 36);
        y -= 70;
    }
    Button(card, "pbNextPlayer" + n, 0, -390, 320, 80, "ChangePlayerTeam" + n, "veto.nextPlayer");
}

// The map board. Its holder sits 400 units above the centre; the board parks above the screen
// at 810 and slides down to about -406 (its centre then sits on the screen's), over a shade
// that hides the card. The return button travels with it along x, from off the left edge.
void GameLayout::BuildVetoBoard(LayoutHandle pickbansUI) {
    LayoutHandle shade = Image(pickbansUI, "pbMapsShadow", 0, 0, kWidth, kHeight, "shade");
    Stretch(shade);
    LayoutObject* shadeObject = tree_.Get(shade);
    shadeObject->color = {0, 0, 0, 0};
    tree_.SetActive(shade, false);

    LayoutHandle holder = Panel(pickbansUI, "pbBoard", 0, 400, 0, 0);
    LayoutHandle board = Image(holder, "pbMaps", 0, 810, 1600, 900, "popup");
    Label(board, "pbMapsTitle", 0, 390, 800, 70, 48, "veto.title");
    for (int map = 0; map < kMapCount; ++map) {
        const float x = -600 + 300.0f * static_cast<float>(map % 4) + (map >= 4 ? 150.0f : 0.0f);
        const float y = map < 4 ? 150.0f : -200.0f;
        LayoutHandle button = Button(board, "pbMap", x, y, 260, 300,
                                     "ChooseMap:" + std::to_string(map));
        tree_.Get(button)->picture = "map_" + MapKey(map) + "_radar";
        tree_.Get(button)->color = {1, 1, 1, 1};
        LayoutHandle title = Label(button, "pbMapName", 0, -120, 260, 50, 32);
        tree_.Get(title)->text = MapTitle(map);
        LayoutHandle ban = Image(button, "pbBans", 0, 20, 200, 200, "ban_marker");
        tree_.SetActive(ban, false);
        LayoutHandle pick = Image(button, "pbPicks", 0, 20, 200, 200, "pick_marker");
        tree_.SetActive(pick, false);
    }
    Button(pickbansUI, "pbButtonReturn", -1300, -470, 360, 90, "PBMapsToPlayers",
           "veto.toPlayers");
}

// The match screen: score and round at the top, the ten players in two columns, the radar of
// the map in the middle with the kill feed beside it, the alive counts at the bottom. The
// backgrounds and radars of all seven maps are built hidden; one of each is shown per map.
// The two marker templates stay hidden; markers are copies placed on the radar's anchors.
void GameLayout::BuildMatch(LayoutHandle matchUI) {
    for (int map = 0; map < kMapCount; ++map) {
        LayoutHandle background = Image(matchUI, "mapBackground", 0, 0, kWidth, kHeight,
                                        "map_" + MapKey(map) + "_background");
        Stretch(background);
        tree_.Get(background)->coverPicture = true;
        tree_.SetActive(background, false);
    }
    Label(matchUI, "teamname1", -480, 480, 500, 70, 44);
    Label(matchUI, "rounds1", -150, 480, 120, 70, 52);
    Label(matchUI, "roundNumber", 0, 410, 400, 60, 36);
    Label(matchUI, "rounds2", 150, 480, 120, 70, 52);
    Label(matchUI, "teamname2", 480, 480, 500, 70, 44);
    for (int slot = 0; slot < 10; ++slot) {
        const float x = slot < 5 ? -760.0f : 760.0f;
        BuildMatchSlot(matchUI, x, 300 - 130.0f * static_cast<float>(slot % 5));
    }

    LayoutHandle radar = Panel(matchUI, "radar", -150, 0, 0, 0);
    for (int map = 0; map < kMapCount; ++map) {
        LayoutHandle picture = Image(radar, "mapRadars", 0, 0, 256, 256,
                                     "map_" + MapKey(map) + "_radar");
        tree_.Get(picture)->scale = {1.6f, 1.6f, 1.6f};
        tree_.SetActive(picture, false);
    }
    LayoutHandle feed = Panel(matchUI, "killFeed", 330, 0, 440, 420);
    Label(feed, "killFeedCaption", 0, 240, 440, 50, 30, "match.killFeed");
    for (int line = 0; line < 9; ++line) {
        LayoutHandle row = Panel(feed, "kills", 0, 190 - 45.0f * static_cast<float>(line), 440, 40);
        Label(row, "player1s", -140, 0, 180, 40, 32);
        Image(row, "sprites", 0, 0, 80, 36);
        Label(row, "player2s", 140, 0, 180, 40, 32);
        tree_.SetActive(row, false);
    }
    Label(matchUI, "alive1Caption", -560, -440, 200, 60, 32, "match.alive");
    Label(matchUI, "alive1", -420, -440, 80, 60, 40);
    Label(matchUI, "alive2Caption", 280, -440, 200, 60, 32, "match.alive");
    Label(matchUI, "alive2", 420, -440, 80, 60, 40);

    LayoutHandle tt = Image(matchUI, "ttDown", 0, 0, 12, 12, "marker_t");
    tree_.SetActive(tt, false);
    LayoutHandle ct = Image(matchUI, "ctDown", 0, 0, 12, 12, "marker_ct");
    tree_.SetActive(ct, false);
}

// One player's slot on the match screen: portrait, nickname, kills and deaths, money and the
// icon of the carried weapon.
void GameLayout::BuildMatchSlot(LayoutHandle matchUI, float x, float y) {
    LayoutHandle slot = Panel(matchUI, "playerSlot", x, y, 380, 120);
    Image(slot, "players", -140, 0, 90, 90, "portrait");
    Label(slot, "nicknames", 20, 25, 200, 50, 32);
    Label(slot, "kd", 20, -25, 100, 40, 28);
    Label(slot, "balance", 110, -25, 120, 40, 28);
    Image(slot, "boughtDevice", 150, 25, 80, 40);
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

// The two tabs of the team statistics, world ranking and top players, side by side on a
// track where the screen's title stands; either tab flips the selection. The selected tab is
// tinted, the ranking at first; the tables mark it too, with the bar under it and its caption.
void GameLayout::BuildStatTeamsTabs(LayoutHandle statteamsUI) {
    constexpr float kCentreX = 128;
    constexpr float kY = 460;
    constexpr float kTabWidth = 400;
    constexpr float kTabHeight = 96;
    constexpr float kGap = 16;
    Image(statteamsUI, "stTabs", kCentreX, kY, 2 * kTabWidth + kGap + 16, kTabHeight + 16, "card");
    const float offset = (kTabWidth + kGap) / 2;
    struct Tab {
        const char* name;
        float x;
        const char* captionKey;
    };
    for (const Tab& tab : {Tab{"stTS", kCentreX - offset, "stats.worldRanking"},
                           Tab{"stPS", kCentreX + offset, "stats.topPlayers"}}) {
        LayoutHandle button = Button(statteamsUI, tab.name, tab.x, kY, kTabWidth, kTabHeight,
                                     "SwitchStats", tab.captionKey);
        LayoutObject* object = tree_.Get(button);
        object->picture = "comp_tab";
        object->color = {1, 1, 1, 1};
        LayoutHandle caption = (*this)[std::string(tab.name) + "Caption"];
        Style(caption, "body", "muted");
        tree_.Get(caption)->bold = true;
    }
    tree_.Get((*this)["stTS"])->color = {253.0f / 255, 63.0f / 255, 90.0f / 255, 1};
    LayoutHandle marker = Image(statteamsUI, "stTabMarker", kCentreX - offset, kY - kTabHeight / 2 + 10,
                                kTabWidth - 96, 6, "bar");
    Paint(marker, "accent");
    tree_.Get(marker)->receivesTouches = false;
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
