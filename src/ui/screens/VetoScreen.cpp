#include "ui/screens/VetoScreen.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Stat.h"
#include "core/Team.h"
#include "core/TeamMapResults.h"
#include "match/Match.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/AnimationRate.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/ScreenKit.h"
#include "ui/parts/IconTables.h"
#include "ui/parts/RatingSparkline.h"
#include "ui/screens/MatchScreen.h"
#include "core/NumberFormat.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Strength from red (48 and below) through yellow and green to cyan (97 and above).
Color StrengthColor(int s) {
    const auto f = static_cast<float>(s);
    if (s >= 97) return {0, 1, 1, 1};
    if (s >= 81) return {0, 1, (f - 80) / 16, 1};
    if (s >= 65) return {1 - (f - 64) / 16, 1, 0, 1};
    if (s >= 49) return {1, (f - 48) / 16, 0, 1};
    return {1, 0, 0, 1};
}

// A map tile of the board: four across fill the board's width.
constexpr float kTileWidth = 448;
constexpr float kTileHeight = 332;

// The description panel.
constexpr float kPanelWidth = 1440;
constexpr float kPanelHeight = 760;

// The slide: velocity step and limit, where it stops accelerating, and when it has stopped.
constexpr float kSlideStep = 0.25f;
constexpr float kSlideMax = 16;
constexpr float kBrakeIn = 112;
constexpr float kBrakeOut = 294.25f;
constexpr float kSlideRest = 0.125f;
constexpr float kShadeOpacity = 0.75f;

// The period the card's figures and the tiles' maps won and lost cover, in days.
constexpr int32_t kRecentDays = 90;

}  // namespace

VetoScreen::VetoScreen(GameLayout& layout, Scheduler& scheduler, Screens& screens,
                       const IconTables& icons, RandomSource& random, MatchView& matchView,
                       TeamSource myTeam, const Players& pool, const MatchRecords& records)
    : veto(random),
      layout_(layout),
      tree_(layout.Tree()),
      scheduler_(scheduler),
      screens_(screens),
      icons_(icons),
      matchView_(matchView),
      myTeam_(std::move(myTeam)),
      pool_(pool),
      records_(records),
      matchStart_([](Match& vetoed, bool skip) { return vetoed.SimulateMatch(skip); }) {
    const Parts& parts = layout_.Kept<Parts>();
    cards_ = parts.cards;
    nextBan_ = parts.nextBan;
    nextPick_ = parts.nextPick;
    bans_ = parts.bans;
    picks_ = parts.picks;
    tiles_ = parts.tiles;
    legend_ = parts.legend;
    board_ = parts.board;
    shade_ = parts.shade;
    returnButton_ = parts.returnButton;
    description_ = parts.description;
    figureLines_ = parts.figureLines;
    screens_.SetScreenDrawer("pickban", [this] { ShowScreen(); });
}

VetoScreen::~VetoScreen() { StopRoutines(); }

// ---- Building ----

namespace {

// One side of the head-to-head card; the labels and images end in the team's number. The first
// team's card is on the left, the second's on the right, each mirrored: the portrait and the
// captions at the outer edge, the values at the inner edge, next to the other player's.
VetoScreen::CardParts BuildCard(GameLayout& g, LayoutHandle pickbansUI, int team, float x) {
    LayoutTree& tree = g.Tree();
    VetoScreen::CardParts parts;
    const std::string n = std::to_string(team);
    // +1 towards the card's outer edge, -1 towards the middle of the screen.
    const float out = team == 1 ? -1.0f : 1.0f;
    const auto at = [out](float fromCentre) { return out * fromCentre; };
    const HAlign outer = team == 1 ? HAlign::Left : HAlign::Right;
    const HAlign inner = team == 1 ? HAlign::Right : HAlign::Left;
    const auto style = [&g, &tree](LayoutHandle label, std::string_view type, std::string_view colour,
                              HAlign align, bool bold) {
        g.Style(label, type, colour, align);
        tree.Get(label)->bold = bold;
        return label;
    };

    const LayoutHandle card = g.Image(pickbansUI, "pbCard" + n, x, 18, 800, 780, "card");
    parts.portrait = g.Image(card, "pbPortrait" + n, at(304), 278, 144, 144, "portrait");
    parts.nickname = style(g.Label(card, "pbNickname" + n, at(-84), 308, 584, 64, 52), "title",
                           "text", outer, true);
    parts.teamName = style(g.Label(card, "pbTeamName" + n, at(-84), 254, 584, 44, 32), "label",
                           "muted", outer, false);
    parts.flag = g.Image(card, "pbFlag" + n, at(181), 198, 54, 36);
    parts.role = g.Image(card, "pbRole" + n, at(114), 198, 48, 48);
    g.Paint(parts.role, "text");
    style(g.Label(card, "pbStrengthCaption" + n, at(-136), 198, 176, 40, 28, "veto.strength"),
          "caption", "muted", inner, false);
    parts.strength = style(g.Label(card, "pbStrength" + n, at(-280), 198, 88, 56, 44), "header", "text",
          HAlign::Center, true);
    parts.up = g.Image(card, "pbUp" + n, at(-352), 198, 48, 48, "arrow_up");
    parts.down = g.Image(card, "pbDown" + n, at(-352), 198, 48, 48, "arrow_down");

    struct Row {
        const char* name;
        const char* caption;  // statistic abbreviations are the same in every language
        const char* captionKey;
        LayoutHandle VetoScreen::CardParts::*value;
    };
    using C = VetoScreen::CardParts;
    const Row rows[] = {
        {"pbRating", nullptr, "column.rating", &C::rating}, {"pbKpr", "KPR", nullptr, &C::kpr},
        {"pbDpr", "DPR", nullptr, &C::dpr},       {"pbImpact", nullptr, "column.impact", &C::impact},
        {"pbKast", "KAST", nullptr, &C::kast},     {"pbValue", nullptr, "veto.marketValue", &C::value},
        {"pbMvp", "MVP", nullptr, &C::mvp},       {"pbEvp", "EVP", nullptr, &C::evp},
        {"pbTrophies", nullptr, "veto.trophies", &C::trophies},
    };
    float y = 124;
    bool alternate = false;
    for (const Row& row : rows) {
        g.Paint(g.Image(card, "pbRowBack", 0, y, 752, 44, "row"), alternate ? "rowAlt" : "raised");
        alternate = !alternate;
        const LayoutHandle caption = g.Label(card, std::string(row.name) + "Caption" + n, at(156),
                                           y, 400, 44, 32, row.captionKey ? row.captionKey : "");
        if (row.caption) tree.Get(caption)->text = row.caption;
        style(caption, "label", "muted", outer, false);
        parts.*row.value =
            style(g.Label(card, row.name + n, at(-216), y, 280, 44, 36), "number", "text", inner, true);
        // The rating's row carries his line over his last matches between caption and value.
        if (row.value == &C::rating) RatingSparkline::Build(g, card, "pbSpark" + n, at(-20), y, 200, 32);
        y -= 46;
    }
    const LayoutHandle next = g.Button(card, "pbNextPlayer" + n, 0, -326, 360, 88,
                                       "ChangePlayerTeam" + n, "veto.nextPlayer");
    g.Style(tree.Find(next, "pbNextPlayer" + n + "Caption"), "label");
    return parts;
}

// The map board: seven tiles, four above and three below, each the map's radar and name, a
// banned map darkened under a cross and a picked one outlined under a tick. A line under the
// title says what the next tap does. The board's holder sits 400 units above the centre; the
// board parks above the screen at 810 and slides down to -405.75 (its centre then sits on the
// screen's), over a shade that hides the card. The return button travels with it along x by
// the same 1215.75 units, from off the left edge to the board's bottom left corner.
void BuildBoard(GameLayout& g, LayoutHandle pickbansUI, VetoScreen::Parts& parts) {
    LayoutTree& tree = g.Tree();
    const LayoutHandle shade = g.Image(pickbansUI, "pbMapsShadow", 0, 0, grid::kCanvasWidth, grid::kCanvasHeight, "shade");
    g.Stretch(shade);
    g.Paint(shade, "shade");
    tree.Get(shade)->color.a = 0;
    tree.SetActive(shade, false);
    parts.shade = shade;

    const LayoutHandle holder = g.Panel(pickbansUI, "pbBoard", 0, 400, 0, 0);
    // 960 tall: it covers the card's button when it is down and stays off a 4:3 screen (half
    // a height of 720) when it is parked.
    const LayoutHandle board = g.Image(holder, "pbMaps", 0, 810, 1872, 960, "popup");
    const LayoutHandle mapsTitle = g.Label(board, "pbMapsTitle", 0, 420, 800, 72, 48, "veto.title");
    g.Style(mapsTitle, "title");
    tree.Get(mapsTitle)->bold = true;
    parts.board = board;
    struct Next {
        const char* name;
        const char* colour;
        LayoutHandle* label;
    };
    // Their texts name the action, its number and the format, filled as the veto goes.
    for (const Next& next : {Next{"pbNextBan", "negative", &parts.nextBan},
                             Next{"pbNextPick", "positive", &parts.nextPick}}) {
        const LayoutHandle label = g.Label(board, next.name, 0, 360, 1200, 48, 32);
        g.Style(label, "body", next.colour);
        tree.Get(label)->bold = true;
        tree.SetActive(label, false);
        *next.label = label;
    }
    for (int map = 0; map < kMapCount; ++map) {
        const float x = map < 4 ? -696.0f + 464.0f * static_cast<float>(map)
                                : -464.0f + 464.0f * static_cast<float>(map - 4);
        const float y = map < 4 ? 160.0f : -188.0f;
        const LayoutHandle button = g.Button(board, "pbMap", x, y, kTileWidth, kTileHeight,
                                             "ChooseMap:" + std::to_string(map));
        // The radar in the top left corner, the map's name beside it and, under the name, who
        // took the map: on the tile's own ground, where it reads whatever the mark over the
        // radar is.
        constexpr float kRadar = 112;
        constexpr float kRadarX = -kTileWidth / 2 + 12 + kRadar / 2;
        constexpr float kRadarY = kTileHeight / 2 - 12 - kRadar / 2;
        constexpr float kBesideLeft = kRadarX + kRadar / 2 + 16;
        constexpr float kBesideWidth = kTileWidth / 2 - 12 - kBesideLeft;
        constexpr float kBesideX = kBesideLeft + kBesideWidth / 2;
        g.Image(button, "pbMapRadar", kRadarX, kRadarY, kRadar, kRadar,
                "map_" + MapKey(map) + "_radar");
        const LayoutHandle title =
            g.Label(button, "pbMapName", kBesideX, kTileHeight / 2 - 36, kBesideWidth, 48, 36);
        tree.Get(title)->text = MapTitle(map);
        g.Style(title, "body", "text", HAlign::Left);
        tree.Get(title)->bold = true;
        // Rows of figures: a caption on the left, ours and the opponent's on the right, the
        // colon between them clear of both.
        VetoScreen::TileParts tile;
        const auto row = [&](float rowY, LayoutHandle& caption, LayoutHandle& ours,
                             LayoutHandle& theirs) {
            caption = g.Label(button, "pbMapFigureCaption", -92, rowY, 232, 44, 28);
            g.Style(caption, "caption", "muted", HAlign::Left);
            ours = g.Label(button, "pbMapFigureOurs", 70, rowY, 92, 44, 28);
            g.Style(ours, "caption", "text", HAlign::Right);
            tree.Get(ours)->bold = true;
            const LayoutHandle versus = g.Label(button, "pbMapFigureVs", 130, rowY, 20, 44, 28);
            g.Style(versus, "caption", "muted");
            tree.Get(versus)->text = ":";
            theirs = g.Label(button, "pbMapFigureTheirs", 180, rowY, 72, 44, 28);
            g.Style(theirs, "caption", "text", HAlign::Left);
            tree.Get(theirs)->bold = true;
            return versus;
        };
        row(-14, tile.practiceCaption, tile.practiceOurs, tile.practiceTheirs);
        row(-64, tile.strengthCaption, tile.strengthOurs, tile.strengthTheirs);
        tile.recordVs = row(-114, tile.recordCaption, tile.recordOurs, tile.recordTheirs);
        const LayoutHandle ban = g.Image(button, "pbBans", 0, 0, kTileWidth, kTileHeight, "card");
        g.Paint(ban, "shade");
        g.Image(ban, "pbBanMark", kRadarX, kRadarY, 96, 96, "ban_marker");
        tree.SetActive(ban, false);
        parts.bans.push_back(ban);
        const LayoutHandle pick =
            g.Image(button, "pbPicks", 0, 0, kTileWidth, kTileHeight, "row_highlight");
        g.Paint(pick, "positive");
        g.Image(pick, "pbPickMark", kRadarX, kRadarY, 96, 96, "pick_marker");
        tree.SetActive(pick, false);
        parts.picks.push_back(pick);
        // Above the marks, so that it reads on a darkened tile; two lines for a long name.
        tile.takenBy = g.Label(button, "pbMapTakenBy", kBesideX, kTileHeight / 2 - 102,
                               kBesideWidth, 80, 28);
        g.Style(tile.takenBy, "caption", "text", HAlign::Left);
        tree.Get(tile.takenBy)->bold = true;
        tree.Get(tile.takenBy)->wrap = true;
        tree.Get(tile.takenBy)->vAlign = VAlign::Top;
        tree.SetActive(tile.takenBy, false);
        parts.tiles.push_back(tile);
    }
    // Which figure of a pair is whose, in the bottom right corner beside the return button.
    parts.legend = g.Label(board, "pbFiguresLegend", 400, -410, 760, 56, 28);
    g.Style(parts.legend, "caption", "muted", HAlign::Right);
    parts.returnButton = g.Button(pickbansUI, "pbButtonReturn", -1776, -416, 400, 88,
                                  "PBMapsToPlayers", "veto.toPlayers");
    g.Style(tree.Find(parts.returnButton, "pbButtonReturnCaption"), "label");
}

}  // namespace

// The veto screen, the whole screen without the menu frame: the head-to-head card of one
// player per team, mirrored so that the two values of each figure stand side by side in the
// middle; the buttons that change the players and bring the map board in; the board itself
// (parked above the screen, slid down over a shade); and the description panel.
void VetoScreen::Build(GameLayout& g, LayoutHandle pickbansUI) {
    LayoutTree& tree = g.Tree();
    Parts parts;
    // Low enough for the board to cover it when it comes down.
    const LayoutHandle title =
        g.Label(pickbansUI, "pbTitle", 0, 448, 1000, 72, 52, "veto.headToHead");
    g.Style(title, "title");
    tree.Get(title)->bold = true;
    parts.cards[0] = BuildCard(g, pickbansUI, 1, -416);
    parts.cards[1] = BuildCard(g, pickbansUI, 2, 416);
    const LayoutHandle toMaps =
        g.Button(pickbansUI, "pbToMaps", 0, -432, 440, 88, "PBPlayersToMaps", "veto.toMaps");
    g.Paint(toMaps, "primary");
    const LayoutHandle toMapsCaption = tree.Find(toMaps, "pbToMapsCaption");
    g.Style(toMapsCaption, "body", "primaryText");
    tree.Get(toMapsCaption)->bold = true;

    // The info button in the top right corner, an icon in the title's line.
    const LayoutHandle info = g.Button(pickbansUI, "pbInfo", 888, 448, 88, 88, "PBMoreInfo");
    g.Paint(g.Image(info, "pbInfoIcon", 0, 0, 48, 48, "match_info"), "text");
    g.Pin(info);

    BuildBoard(g, pickbansUI, parts);

    // How the veto goes, with what the board's two marks mean, and a line on each figure of
    // the card.
    const LayoutHandle description =
        g.Image(pickbansUI, "pbDescription", 0, 0, kPanelWidth, kPanelHeight, "popup");
    tree.Get(description)->scale = {0, 0, 0};
    parts.description = description;
    const LayoutHandle heading =
        g.Label(description, "pbDescriptionTitle", 0, 324, 900, 64, 44, "veto.title");
    g.Style(heading, "header");
    tree.Get(heading)->bold = true;
    const LayoutHandle text =
        g.Label(description, "pbDescriptionText", 0, 228, 1200, 112, 36, "veto.howItWorks");
    g.Style(text, "body");
    tree.Get(text)->wrap = true;
    struct Mark {
        const char* icon;
        const char* captionKey;
        float x;
    };
    for (const Mark& mark :
         {Mark{"ban_marker", "veto.ban", -230}, Mark{"pick_marker", "veto.pick", 230}}) {
        g.Image(description, "pbDescriptionMark", mark.x - 120, 124, 72, 72, mark.icon);
        g.Style(g.Label(description, "pbDescriptionMarkText", mark.x + 36, 124, 220, 56, 32,
                    mark.captionKey),
              "body", "text", HAlign::Left);
    }
    // The card's captions on the left, what each figure tells on the right.
    struct Figure {
        const char* caption;  // the card's abbreviation, the same in every language
        const char* captionKey;
    };
    const Figure figures[] = {{nullptr, "column.rating"}, {"KPR", nullptr}, {"DPR", nullptr},
                              {nullptr, "column.impact"}, {"KAST", nullptr}, {"EVP", nullptr},
                              {"MVP", nullptr}};
    float y = 40;
    constexpr float kCaptionWidth = 240;
    constexpr float kLeft = -kPanelWidth / 2 + 48;
    constexpr float kLineWidth = kPanelWidth - 96 - kCaptionWidth - 16;
    for (const Figure& figure : figures) {
        const LayoutHandle caption =
            g.Label(description, "pbFigureName", kLeft + kCaptionWidth / 2, y, kCaptionWidth, 48,
                    32, figure.captionKey ? figure.captionKey : "");
        if (figure.caption) tree.Get(caption)->text = figure.caption;
        g.Style(caption, "label", "text", HAlign::Left);
        tree.Get(caption)->bold = true;
        const LayoutHandle line = g.Label(description, "pbFigureLine",
                                          kLeft + kCaptionWidth + 16 + kLineWidth / 2, y,
                                          kLineWidth, 48, 32);
        g.Style(line, "label", "text", HAlign::Left);
        parts.figureLines.push_back(line);
        y -= 54;
    }
    const LayoutHandle close = g.Button(description, "pbDescriptionClose", kPanelWidth / 2 - 48,
                                        kPanelHeight / 2 - 48, 88, 88, "PBCoverInfo");
    g.Paint(g.Image(close, "pbDescriptionCloseIcon", 0, 0, 48, 48, "icon_close"), "text");
    g.Keep(parts);
}

// Shown afresh: the markers of the veto (none when it starts), the card's face up.
void VetoScreen::ShowScreen() {
    ShowMarkers();
    PBMapsToPlayers();
}

// ---- The veto ----

// The markers are shown here as well as when the screen is shown: the computer answers the
// user's first tap before any frame could pass.
void VetoScreen::StartPick(Match& vetoed) {
    match = &vetoed;
    veto.StartPick();
    matchView_.ResetKillFeed();
    ShowMarkers();
    ShowNextAction();
    ShowTileFigures();
    PickBanRefresh();
    screens_.SwitchMenu("pickban");
}

bool VetoScreen::Taken(int map) const { return veto.Taken(map); }

void VetoScreen::ChooseMap(int map) {
    if (match == nullptr) return;
    const std::shared_ptr<Team> mine = MyTeam();
    Show(veto.ChooseMap(*match, map, mine.get()));
}

void VetoScreen::Ban(int map) {
    if (match != nullptr) Show(veto.Ban(*match, map));
}

void VetoScreen::Pick(int map) {
    if (match != nullptr) Show(veto.Pick(*match, map));
}

void VetoScreen::BanCPU() {
    if (match == nullptr) return;
    const std::shared_ptr<Team> mine = MyTeam();
    Show(veto.BanCPU(*match, mine.get()));
}

void VetoScreen::PickCPU() {
    if (match != nullptr) Show(veto.PickCPU(*match));
}

std::shared_ptr<Team> VetoScreen::MyTeam() const { return myTeam_ ? myTeam_() : nullptr; }

void VetoScreen::Show(UserVeto::Step step) {
    ShowMarkers();
    ShowNextAction();
    if (step.finished) AskWatchOrSkip(step.showAdd);
}

namespace {

// The colours the two teams' names take on the board: ours, the opponent's, the decider's.
constexpr std::string_view kOurColour = "sideCT";
constexpr std::string_view kTheirColour = "negative";
constexpr std::string_view kDeciderColour = "gold";

// The format as the turn line names it: the number of maps a match of this type lasts at most.
std::string FormatName(MatchType type) {
    switch (type) {
        case MatchType::BO1: return Tr("Best of 1", "матч из 1 карты", "Best of 1");
        case MatchType::BO3: return Tr("Best of 3", "матч из 3 карт", "Best of 3");
        case MatchType::BO5: return Tr("Best of 5", "матч из 5 карт", "Best of 5");
    }
    return {};
}

}  // namespace

// A ban marker on every map an action banned, a pick marker on every map one picked; the
// decider, which no action names, has none but says what it is. Each taken map names the team
// that took it, in that team's colour.
void VetoScreen::ShowMarkers() {
    const std::shared_ptr<Team> mine = MyTeam();
    for (int map = 0; map < kMapCount; ++map) {
        const UserVeto::Mark mark = veto.MarkOf(map);
        const auto i = static_cast<std::size_t>(map);
        if (i < bans_.size()) tree_.SetActive(bans_[i], mark == UserVeto::Mark::Banned);
        if (i < picks_.size()) tree_.SetActive(picks_[i], mark == UserVeto::Mark::Picked);
        if (i >= tiles_.size()) continue;
        const LayoutHandle by = tiles_[i].takenBy;
        if (map == veto.Decider()) {
            tree_.Get(by)->text = Tr("Decider", "Решающая карта", "Entscheidungskarte");
            tree_.Get(by)->color = layout_.Role(kDeciderColour);
            tree_.SetActive(by, true);
            continue;
        }
        if (mark == UserVeto::Mark::Open || match == nullptr) {
            tree_.SetActive(by, false);
            continue;
        }
        const bool ours = veto.TakenByUser(map);
        const Team* opponent = match->team1.get() == mine.get() ? match->team2.get()
                                                                : match->team1.get();
        const Team* taker = ours ? mine.get() : opponent;
        const std::string name = taker != nullptr ? taker->teamName : std::string();
        tree_.Get(by)->text = mark == UserVeto::Mark::Banned
                                  ? Tr("Banned by ", "Вычеркнула ", "Gestrichen von ") + name
                                  : Tr("Picked by ", "Выбрала ", "Gewählt von ") + name;
        tree_.Get(by)->color = layout_.Role(ours ? kOurColour : kTheirColour);
        tree_.SetActive(by, true);
    }
}

// The line under the board's title: whose action it is, which of the six, and the format;
// nothing once the veto is complete. The computer answers each of the user's actions at once,
// so the line only ever waits for the user.
void VetoScreen::ShowNextAction() {
    const bool open = match != nullptr && !veto.Complete();
    const bool pick = match != nullptr && veto.NextIsPick(*match);
    tree_.SetActive(nextBan_, open && !pick);
    tree_.SetActive(nextPick_, open && pick);
    if (!open) return;
    const std::string rest = " · " + std::to_string(veto.banCounter + 1) +
                             Tr(" of 6", " из 6", " von 6") + " · " + FormatName(match->type);
    tree_.Get(pick ? nextPick_ : nextBan_)->text =
        (pick ? Tr("Your pick", "Вы выбираете", "Sie wählen")
              : Tr("Your ban", "Вы вычёркиваете", "Sie streichen")) +
        rest;
}

// The figures of every tile, fixed for the whole veto: the practice levels of both teams on
// the map (the team records' map values), the user's team's condition there against the
// strength figure the computer side brings to every duel, and, where either team played the
// map in the last 90 days, both teams' maps won and lost there. The side ahead is green, the
// one behind red; equal figures stay plain. Without a team of the user's the figures are
// dashes.
void VetoScreen::ShowTileFigures() {
    const std::shared_ptr<Team> mine = MyTeam();
    const Team* opponent = nullptr;
    if (match != nullptr && mine != nullptr) {
        opponent = match->team1.get() == mine.get() ? match->team2.get() : match->team1.get();
    }
    const auto colour = [this](LayoutHandle ours, LayoutHandle theirs, int ahead) {
        tree_.Get(ours)->color = layout_.Role(ahead > 0 ? "positive" : ahead < 0 ? "negative" : "text");
        tree_.Get(theirs)->color = layout_.Role(ahead < 0 ? "positive" : ahead > 0 ? "negative" : "text");
    };
    const auto pair = [this, &colour](LayoutHandle ours, LayoutHandle theirs, std::optional<int> a,
                                      std::optional<int> b) {
        tree_.Get(ours)->text = a ? std::to_string(*a) : "-";
        tree_.Get(theirs)->text = b ? std::to_string(*b) : "-";
        colour(ours, theirs, a && b ? (*a > *b) - (*a < *b) : 0);
    };
    tree_.Get(legend_)->text =
        mine != nullptr && opponent != nullptr
            ? Tr("Figures: ", "Цифры: ", "Werte: ") + mine->teamName + " : " + opponent->teamName
            : std::string();
    const int32_t today = CareerState::day;
    const TeamMapResults::PerMap ourResults =
        mine != nullptr ? TeamMapResults::Recent(*mine, records_, today, kRecentDays)
                        : TeamMapResults::PerMap{};
    const TeamMapResults::PerMap theirResults =
        opponent != nullptr ? TeamMapResults::Recent(*opponent, records_, today, kRecentDays)
                            : TeamMapResults::PerMap{};
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const TileParts& tile = tiles_[i];
        const int map = static_cast<int>(i);
        // Named as on the training screen, where the level is raised.
        tree_.Get(tile.practiceCaption)->text = Tr("Map Practice", "Знание карты", "Kartenkenntnis");
        tree_.Get(tile.strengthCaption)->text = Tr("Strength", "Сила", "Stärke");
        tree_.Get(tile.recordCaption)->text = Tr("Last 90 days", "За 90 дней", "Letzte 90 Tage");
        std::optional<int> ourPractice;
        std::optional<int> theirPractice;
        std::optional<int> ourStrength;
        std::optional<int> theirStrength;
        if (mine != nullptr) {
            ourPractice = mine->GetMap(static_cast<Map>(map));
            ourStrength = Match::ConditionOn(*mine, map);
            // The figure the computer's side brings to every duel of the user's match.
            theirStrength = DifficultyRules::ComputerFigure(CareerState::adaptiveDifficulty, *mine);
        }
        if (opponent != nullptr) theirPractice = opponent->GetMap(static_cast<Map>(map));
        pair(tile.practiceOurs, tile.practiceTheirs, ourPractice, theirPractice);
        pair(tile.strengthOurs, tile.strengthTheirs, ourStrength, theirStrength);

        // Won–lost, the better share of maps won ahead; a team that did not play the map
        // there shows a dash.
        const TeamMapResults::WonLost& ours = ourResults[i];
        const TeamMapResults::WonLost& theirs = theirResults[i];
        const bool any = ours.Played() > 0 || theirs.Played() > 0;
        for (const LayoutHandle part :
             {tile.recordCaption, tile.recordOurs, tile.recordVs, tile.recordTheirs}) {
            tree_.SetActive(part, any);
        }
        const auto wonLost = [](const TeamMapResults::WonLost& line) {
            return line.Played() > 0 ? std::to_string(line.won) + "–" + std::to_string(line.lost)
                                     : std::string("-");
        };
        tree_.Get(tile.recordOurs)->text = wonLost(ours);
        tree_.Get(tile.recordTheirs)->text = wonLost(theirs);
        int ahead = 0;
        if (ours.Played() > 0 && theirs.Played() > 0) {
            // ours.won / ours.played against theirs.won / theirs.played, in whole numbers.
            const int a = ours.won * theirs.Played();
            const int b = theirs.won * ours.Played();
            ahead = (a > b) - (a < b);
        }
        colour(tile.recordOurs, tile.recordTheirs, ahead);
    }
}

// Yes skips the match (and may show an advertisement), no watches it; both lead to the match
// screen.
void VetoScreen::AskWatchOrSkip(bool showAdd) {
    const MatchStart start = matchStart_;
    Match* const vetoed = match;
    const auto onAnswer = [start, vetoed](bool yes) -> uint8_t { return start(*vetoed, yes); };
    // The matches setting may answer for the player: the question is then not shown.
    if (const int answer = autoAnswer ? autoAnswer() : -1; answer >= 0) {
        screens_.Answer({.onAnswer = onAnswer, .next = "match", .advertAfterYes = showAdd},
                        answer == 1);
        return;
    }
    // A yes skips the match and a no watches it: the buttons say so. The match waits for the
    // answer, so the question cannot be closed without one.
    screens_.Ask({.text = Tr("Watch whole match or skip?", "Смотреть весь матч или пропустить?",
                             "Ganzes Spiel ansehen oder überspringen?"),
                  .onAnswer = onAnswer,
                  .next = "match",
                  .advertAfterYes = showAdd,
                  .mustAnswer = true,
                  .yesCaption = Tr("Skip", "Пропустить", "Überspringen"),
                  .noCaption = Tr("Watch", "Смотреть", "Ansehen")});
}

// ---- The card ----

void VetoScreen::PickBanRefresh() {
    if (match == nullptr || !match->team1 || !match->team2) return;
    const Team& first = *match->team1;
    const Team& second = *match->team2;
    if (u1 >= first.players.size() || u2 >= second.players.size()) return;
    const Player& a = *first.players[u1];
    const Player& b = *second.players[u2];
    FillCard(1, first, a);
    FillCard(2, second, b);

    // The stronger player's up arrow; on equal strength the second team's player's.
    const bool firstStronger = b.strength < a.strength;
    tree_.SetActive(cards_[0].up, firstStronger);
    tree_.SetActive(cards_[1].down, firstStronger);
    tree_.SetActive(cards_[1].up, !firstStronger);
    tree_.SetActive(cards_[0].down, !firstStronger);
}

// One side of the card. A player without a match in the last 90 days has played no round: his
// figures have no value and show a dash.
void VetoScreen::FillCard(int team, const Team& club, const Player& player) {
    const CardParts& card = cards_[static_cast<std::size_t>(team - 1)];
    const auto set = [this](LayoutHandle handle, std::string text,
                            std::optional<Color> color = std::nullopt) {
        LayoutObject* label = tree_.Get(handle);
        label->text = std::move(text);
        if (color) label->color = *color;
    };
    set(card.teamName, club.teamName);
    set(card.nickname, player.nickname);
    set(card.strength, std::to_string(player.strength), StrengthColor(player.strength));

    const std::optional<Stat> found = pool_.GetPlayerStats(player.nickname, kRecentDays, records_);
    Stat stats;
    if (found) {
        stats = *found;
    } else {
        stats.SetStats(player.nickname);
    }
    if (stats.rounds > 0) {
        const auto rounds = static_cast<float>(stats.rounds);
        const float kpr = static_cast<float>(stats.kills) / rounds;
        const float dpr = static_cast<float>(stats.deaths) / rounds;
        set(card.rating, LocalFixed(stats.rating, 1, 2), MatchScreen::RatingColor(stats.rating));
        set(card.kpr, LocalFixed(kpr, 1, 2), MatchScreen::RatingColor(kpr, {73, 69, 65, 61}, 0.25f));
        set(card.dpr, LocalFixed(dpr, 1, 2),
            MatchScreen::RatingColor(1 - dpr, {39, 35, 31, 27}, 0.25f));
        set(card.impact, LocalFixed(stats.impact, 1, 2), MatchScreen::RatingColor(stats.impact));
        set(card.kast, LocalFixed(stats.kast * 100, 2, 1) + "%",
            MatchScreen::RatingColor(stats.kast, {75, 71, 67, 63}, 0.25f));
    } else {
        for (const LayoutHandle label : {card.rating, card.kpr, card.dpr, card.impact, card.kast}) {
            set(label, "-", layout_.Role("muted"));
        }
    }
    RatingSparkline::Show(layout_, layout_["pbSpark" + std::to_string(team)],
                          RatingSparkline::LastRatings(player, records_));
    set(card.value, FormatMoney(player.GetValue()));
    set(card.mvp, std::to_string(player.mvp));
    set(card.evp, std::to_string(player.evp));
    set(card.trophies, std::to_string(club.PlaceCount(1)));

    if (const std::optional<std::string> icon = icons_.RoleIcon(player.role)) {
        tree_.Get(card.role)->picture = *icon;
    }
    tree_.Get(card.portrait)->picture = MatchScreen::PortraitOf(player.role);
    if (const std::optional<std::string> flag = icons_.Flag(player.nationality)) {
        tree_.Get(card.flag)->picture = *flag;
    }
}

void VetoScreen::ChangePlayerTeam1() {
    u1 = static_cast<uint8_t>((u1 + 1) % 5);
    PickBanRefresh();
}

void VetoScreen::ChangePlayerTeam2() {
    u2 = static_cast<uint8_t>((u2 + 1) % 5);
    PickBanRefresh();
}

// ---- The board and the description panel ----

void VetoScreen::PBPlayersToMaps() {
    const LayoutObject* board = tree_.Get(board_);
    if (screens_.transition || board == nullptr || !(board->position.y > kParkedOut)) return;
    scheduler_.Start(this, SlideRoutine(this, true));
}

void VetoScreen::PBMapsToPlayers() {
    const LayoutObject* board = tree_.Get(board_);
    if (screens_.transition || board == nullptr || !(board->position.y < kParkedIn)) return;
    scheduler_.Start(this, SlideRoutine(this, false));
}

// The board speeds up, brakes past a mark and comes to rest in its other parked place; the
// return button travels with it along x and the shade fades in or out. The clock runs f times
// faster meanwhile, so a step of frameTime lasts 1/128 s at every frame rate.
Routine VetoScreen::SlideRoutine(VetoScreen* self, bool in) {
    self->screens_.transition = true;
    self->sliding_ = true;
    const float f = AnimationRate::Factor();
    self->normalTimeScale_ = self->scheduler_.TimeScale();
    self->scheduler_.SetTimeScale(f);
    LayoutTree& tree = self->tree_;
    if (in) tree.SetActive(self->shade_, true);
    float v = in ? -kSlideStep : kSlideStep;
    bool accelerating = true;
    for (;;) {
        LayoutObject* board = tree.Get(self->board_);
        if (board == nullptr) break;
        if (in) {
            v = std::max(accelerating ? v - kSlideStep : v + kSlideStep, -kSlideMax);
        } else {
            v = std::min(accelerating ? v + kSlideStep : v - kSlideStep, kSlideMax);
        }
        board->position.y += v;
        if (LayoutObject* button = tree.Get(self->returnButton_)) button->position.x -= v;
        if (LayoutObject* shade = tree.Get(self->shade_)) {
            if (in && shade->color.a < kShadeOpacity) shade->color.a += f / 256;
            if (!in && shade->color.a > 0) shade->color.a -= f / 256;
        }
        if (in ? board->position.y < kBrakeIn : board->position.y > kBrakeOut) {
            accelerating = false;
        }
        co_await Seconds(CareerState::frameTime);
        if (in ? !(v < -kSlideRest) : !(v > kSlideRest)) break;
    }
    if (!in) tree.SetActive(self->shade_, false);
    self->EndSlide();
}

void VetoScreen::EndSlide() {
    scheduler_.SetTimeScale(normalTimeScale_);
    screens_.transition = false;
    sliding_ = false;
}

void VetoScreen::PBMoreInfo() {
    ShowFigureLines();
    screens_.OpenModal(description_, [this] { PBCoverInfo(); });
    scheduler_.Stop(panelRoutine_);
    panelRoutine_ = scheduler_.Start(this, PanelRoutine(this, true));
}

// What each figure of the card tells, in the order of the panel's lines.
void VetoScreen::ShowFigureLines() {
    const std::string lines[] = {
        Tr("Overall play in the last 90 days: red is weak, green strong",
           "Игра за последние 90 дней: красный — слабо, зелёный — сильно",
           "Gesamtleistung der letzten 90 Tage: Rot ist schwach, Grün stark"),
        Tr("Kills per round", "Убийств за раунд", "Kills pro Runde"),
        Tr("Deaths per round: the fewer, the better", "Смертей за раунд: чем меньше, тем лучше",
           "Tode pro Runde: je weniger, desto besser"),
        Tr("Rounds with several kills and opening kills, per round",
           "Раунды с несколькими убийствами и первые убийства, за раунд",
           "Runden mit mehreren Kills und Eröffnungskills, pro Runde"),
        Tr("Share of rounds with a kill, survival or real damage",
           "Доля раундов с убийством, выживанием или заметным уроном",
           "Anteil der Runden mit Kill, Überleben oder viel Schaden"),
        Tr("Times among a tournament's ten best, after its MVP",
           "Сколько раз входил в десятку лучших турнира после MVP",
           "Wie oft unter den zehn Besten eines Turniers nach dem MVP"),
        Tr("Times named the best player of a tournament",
           "Сколько раз признан лучшим игроком турнира",
           "Wie oft bester Spieler eines Turniers"),
    };
    for (std::size_t i = 0; i < figureLines_.size() && i < std::size(lines); ++i) {
        tree_.Get(figureLines_[i])->text = lines[i];
    }
}

void VetoScreen::PBCoverInfo() {
    screens_.CloseModal(description_);
    scheduler_.Stop(panelRoutine_);
    panelRoutine_ = scheduler_.Start(this, PanelRoutine(this, false));
}

// The panel grows with a rising step and ends at exactly 1; it shrinks with a falling step
// and ends at exactly 0.
Routine VetoScreen::PanelRoutine(VetoScreen* self, bool open) {
    const float f = AnimationRate::Factor();
    float a = open ? f / 256 : 23 * f / 256;
    for (;;) {
        LayoutObject* panel = self->tree_.Get(self->description_);
        if (panel == nullptr) co_return;
        if (open ? !(panel->scale.x < 1) : !(panel->scale.x > 23.0f / 256)) break;
        // A panel caught far beyond its open size could outlast the falling step.
        if (!open && a <= f / 256) break;
        a = open ? a + f / 256 : a - f / 256;
        const float d = open ? a : -a;
        panel->scale = {panel->scale.x + d, panel->scale.y + d, panel->scale.z + d};
        co_await Seconds(CareerState::frameTime);
    }
    if (LayoutObject* panel = self->tree_.Get(self->description_)) {
        const float s = open ? 1.0f : 0.0f;
        panel->scale = {s, s, s};
    }
}

// ---- Wiring ----

void VetoScreen::RegisterActions(ActionRouter& router) {
    router.Register("ChooseMap", [this](std::string_view argument) {
        int map = 0;
        if (!ActionRouter::ParseIndex(argument, kMapCount, map)) return false;
        ChooseMap(map);
        return true;
    });
    const auto plain = [&router](const char* name, std::function<void()> call) {
        router.Register(name, [call = std::move(call)](std::string_view argument) {
            if (!argument.empty()) return false;
            call();
            return true;
        });
    };
    plain("ChangePlayerTeam1", [this] { ChangePlayerTeam1(); });
    plain("ChangePlayerTeam2", [this] { ChangePlayerTeam2(); });
    plain("PBPlayersToMaps", [this] { PBPlayersToMaps(); });
    plain("PBMapsToPlayers", [this] { PBMapsToPlayers(); });
    plain("PBMoreInfo", [this] { PBMoreInfo(); });
    plain("PBCoverInfo", [this] { PBCoverInfo(); });
}

void VetoScreen::StopRoutines() {
    scheduler_.StopAll(this);
    panelRoutine_ = {};
    if (sliding_) EndSlide();
}

}  // namespace quillor
