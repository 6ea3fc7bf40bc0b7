/*
 * Shows the end of a career on one panel with two pages: summary cards and charts. The constructor
 * builds the whole layout once, hands the hidden charts panel to the chart, then registers the
 * screen's drawer and the page action. From then on each draw only writes texts, colours and
 * visibility into the objects already built. Those objects are found by name, so a name used in
 * the build step and in the refresh or page step has to stay the same in both. The figures come
 * from a summary callback read at each draw, and each draw starts again on the summary page.
 */
#include "ui/screens/CareerEndScreen.h"

#include <numeric>
#include <string>

#include "core/NumberFormat.h"
#include "platform/LayoutTree.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/text/LabelTranslator.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Two cards in the content area right of the menu rail: the career in the left eight grid
// columns, the players with most matches in the right four; the new-career button under them.
using grid::kCentreX;
constexpr float kCardY = -8;
constexpr float kCardHeight = 720;
// Positions are centres: this card spans -680 to 392 and the players' card 408 to 936, which
// leaves a gap of 16. Changing one width means moving the other card as well.
constexpr float kCareerX = -144;
constexpr float kCareerWidth = 1072;
constexpr float kPlayersX = 672;
constexpr float kPlayersWidth = 528;

// The figures' tiles on the career card, three a row: name, where it stands.
struct Tile {
    // The layout name of the tile's value text. The tile itself and its caption take the same name
    // with "Tile" and "Caption" added, so a rename here carries through both building and
    // refreshing.
    const char* name;
    float x;
    float y;
};
// The order matters: Refresh pairs entry i with figures[i] and captions[i]. The columns sit 344
// apart with tiles 320 wide, so the gap is 24 and the outer edges fall at -504 and 504, in line
// with the card's 1008-wide texts.
constexpr Tile kTiles[] = {
    {"careerEndSeasons", -344, 88}, {"careerEndBest", 0, 88},   {"careerEndMoney", 344, 88},
    {"careerEndMatches", -344, -80}, {"careerEndWins", 0, -80}, {"careerEndTitles", 344, -80},
};
constexpr float kTileWidth = 320;
constexpr float kTileHeight = 152;
constexpr float kTierY = -276;
constexpr float kPlayerRowY = 128;
// Rows are 64 high, so 16 stays free between them. Measured from the card's centre, the sixth row
// ends at -304 and a seventh would end at -384, below the card's edge at -360.
constexpr float kPlayerRowStep = 80;
// The charts take the cards' place, from under the line under the title to above the buttons.
constexpr Box kChartBox{grid::kLeft, grid::kRight, -384, 360};
// The button is 96 high, so its top is at -400, just under the chart box's lower edge at -384.
constexpr float kButtonY = -448;
// The ten-year calendar, from its first day to the day after its last.
constexpr int32_t kCalendarEnd = 10 * 360 + 1;

// The tier is an index into the titles array, 0 being the highest level; 3 and anything above it
// read as Online.
std::string TierName(std::size_t tier) {
    switch (tier) {
        case 0: return Tr("Major level", "Мейджоры", "Major-Niveau");
        case 1: return "T1 LAN";
        case 2: return "T2 LAN";
        default: return "Online";
    }
}

// A tier's name as its tile's caption, capitalised like every other caption of the screen.
std::string TierCaption(std::size_t tier) {
    return tier == 0 ? Tr("Major Level", "Мейджоры", "Major-Niveau") : TierName(tier);
}

}  // namespace

// Build runs while chart_ is being initialised and already uses layout_, so layout_ must be
// declared before chart_ in the class: members are initialised in declaration order, whatever the
// order written here. Both callbacks capture this, so the screen must stay at its address and
// exist for as long as they can be called.
CareerEndScreen::CareerEndScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                                 LabelTranslator& labels)
    : layout_(layout), chart_(layout, router, Build(labels), "careerEndChart", kChartBox) {
    screens.SetScreenDrawer("careerend", [this] { Refresh(); });
    router.Register("CareerEndPage", [this](std::string_view argument) {
        int page = 0;
        // An argument that does not parse as a page is reported as not handled, and the current
        // page stays as it is.
        if (!ActionRouter::ParseIndex(argument, 2, page)) return false;
        ShowPage(page);
        return true;
    });
}

// Makes one page visible and hides the other; any value but 1 gives the summary.
void CareerEndScreen::ShowPage(int page) {
    page_ = page == 1 ? 1 : 0;
    LayoutTree& tree = layout_.Tree();
    tree.SetActive(layout_["careerEndCard"], page_ == 0);
    tree.SetActive(layout_["careerEndPlayersCard"], page_ == 0);
    tree.SetActive(layout_["careerEndCharts"], page_ == 1);
    LayoutObject* button = tree.Get(layout_["careerEndPage"]);
    // One button serves both directions, so its action and its text name the page it leads to, not
    // the one on show. On the summary it sends CareerEndPage:1 and reads "Charts".
    button->action = page_ == 0 ? "CareerEndPage:1" : "CareerEndPage:0";
    SetText(layout_, "careerEndPageText",
            page_ == 0 ? Tr("Charts", "Графики", "Diagramme") : Tr("Summary", "Итоги", "Übersicht"));
}

// Joins the tiers in index order, zero counts included: {1, 0, 2, 5} gives "Major level 1, T1 LAN
// 0, T2 LAN 2, Online 5" in English.
std::string CareerEndScreen::TitlesText(const std::array<int32_t, 4>& titles) {
    std::string text;
    for (std::size_t tier = 0; tier < titles.size(); ++tier) {
        if (tier > 0) text += ", ";
        text += TierName(tier) + " " + std::to_string(titles[tier]);
    }
    return text;
}

void CareerEndScreen::Refresh() {
    // With no callback set, a default summary is drawn instead, since calling an empty one would
    // fail.
    const CareerSummary s = summary ? summary() : CareerSummary{};
    chart_.Show(s.story, 1, kCalendarEnd);
    // Drawing the screen again returns it to the summary, even if the charts were open before.
    ShowPage(0);
    // The total over all tiers: {1, 0, 2, 5} shows 8 on the titles tile, while the tier tiles
    // below keep the separate counts.
    const int32_t titles = std::accumulate(s.titles.begin(), s.titles.end(), 0);
    // Same order as kTiles. The loop below runs over kTiles, so a new tile needs an entry here and
    // in captions, or the loop would read past their ends. A best place of 0 or less means there
    // is none to show and becomes "-"; 3 becomes "#3".
    const std::string figures[] = {
        std::to_string(s.seasons),
        s.bestPlace > 0 ? "#" + std::to_string(s.bestPlace) : "-",
        FormatMoney(s.money),
        FormatGrouped(s.matchesPlayed),
        FormatGrouped(s.matchesWon),
        std::to_string(titles),
    };
    const std::string captions[] = {
        Tr("Seasons", "Сезоны", "Saisons"),
        Tr("Best Ranking Place", "Лучшее место", "Beste Platzierung"),
        Tr("Money", "Деньги", "Geld"),
        Tr("Matches Played", "Сыграно матчей", "Gespielte Spiele"),
        Tr("Matches Won", "Выиграно матчей", "Gewonnene Spiele"),
        Tr("Titles", "Титулы", "Titel"),
    };
    SetText(layout_, "careerEndClubCaption", Tr("Club", "Клуб", "Verein"));
    SetText(layout_, "careerEndClub", s.club);
    for (std::size_t i = 0; i < std::size(kTiles); ++i) {
        SetText(layout_, kTiles[i].name, figures[i]);
        SetText(layout_, std::string(kTiles[i].name) + "Caption", captions[i]);
    }
    SetText(layout_, "careerEndTiersCaption", Tr("Titles by Tier", "Титулы по уровням", "Titel nach Stufe"));
    for (std::size_t tier = 0; tier < s.titles.size(); ++tier) {
        const std::string n = std::to_string(tier);
        SetText(layout_, "careerEndTierCaption" + n, TierCaption(tier));
        SetText(layout_, "careerEndTier" + n, std::to_string(s.titles[tier]));
        // A tier with a title shows its cup in gold.
        layout_.Paint(layout_["careerEndTierIcon" + n], s.titles[tier] > 0 ? "gold" : "faint");
    }

    SetText(layout_, "careerEndPlayersMatchesCaption", Tr("Matches", "Матчи", "Spiele"));
    // The list is shown in the order the summary gives it, without sorting here. Entries beyond
    // kPlayerLines are dropped; rows without an entry are emptied and hidden, so a shorter list
    // leaves no names from an earlier draw.
    for (int i = 0; i < kPlayerLines; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool filled = at < s.mostMatches.size();
        const std::string n = std::to_string(i);
        SetText(layout_, "careerEndPlayer" + n, filled ? s.mostMatches[at].first : std::string());
        SetText(layout_, "careerEndPlayerMatches" + n,
                filled ? FormatGrouped(s.mostMatches[at].second) : std::string());
        layout_.Tree().SetActive(layout_["careerEndPlayerRow" + n], filled);
    }
}

// Creates every object once under careerEndUI, which must already exist in the layout. Values are
// left for Refresh to fill in. The return value is the charts panel, the parent the chart is built
// under.
LayoutHandle CareerEndScreen::Build(LabelTranslator& labels) {
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle panel = layout_["careerEndUI"];
    LayoutHandle title = TextLabel(layout_, labels, panel, "careerEndTitle", kCentreX, grid::kTitleY, 1072,
                                   80, "careerEnd.title", "title", "text");
    tree.Get(title)->bold = true;
    TextLabel(layout_, labels, panel, "careerEndOver", kCentreX, 396, 1400, 48,
              "careerEnd.calendarOver", "label", "muted");

    // The career: the club, the figures' tiles and the titles of each tier.
    LayoutHandle card = layout_.Image(panel, "careerEndCard", kCareerX, kCardY, kCareerWidth,
                                      kCardHeight, "card");
    Cell(layout_, card, "careerEndClubCaption", 0, 304, 1008, 40, "caption", "muted", HAlign::Left);
    LayoutHandle club =
        Cell(layout_, card, "careerEndClub", 0, 244, 1008, 88, "hero", "text", HAlign::Left);
    tree.Get(club)->bold = true;
    for (const Tile& tile : kTiles) {
        LayoutHandle box = layout_.Image(card, std::string(tile.name) + "Tile", tile.x, tile.y,
                                         kTileWidth, kTileHeight, "card");
        layout_.Paint(box, "raised");
        Cell(layout_, box, std::string(tile.name) + "Caption", 0, 36, kTileWidth - 40, 40,
             "caption", "muted", HAlign::Left);
        LayoutHandle value = Cell(layout_, box, tile.name, 0, -20, kTileWidth - 40, 64, "header",
                                  "text", HAlign::Left);
        tree.Get(value)->bold = true;
    }
    // The titles of each tier, on small tiles of their own: the tier, its cup and the count.
    Cell(layout_, card, "careerEndTiersCaption", 0, kTierY + 80, 1008, 36, "caption", "muted",
         HAlign::Left);
    // Four tiles, one for each entry of the titles array that Refresh walks through. Centres run
    // -384, -128, 128, 384, so the 240-wide tiles leave gaps of 16 and end at the same edges as
    // the figures above.
    for (int tier = 0; tier < 4; ++tier) {
        const std::string n = std::to_string(tier);
        LayoutHandle box = layout_.Image(card, "careerEndTierTile" + n,
                                         -384 + 256.0f * static_cast<float>(tier), kTierY, 240, 112,
                                         "card");
        layout_.Paint(box, "raised");
        Cell(layout_, box, "careerEndTierCaption" + n, 0, 26, 216, 40, "caption", "muted",
             HAlign::Left);
        LayoutHandle icon = layout_.Image(box, "careerEndTierIcon" + n, -80, -22, 48, 48,
                                          "comp_trophy");
        tree.Get(icon)->receivesTouches = false;
        LayoutHandle count = Cell(layout_, box, "careerEndTier" + n, 28, -22, 144, 56, "header",
                                  "text", HAlign::Left);
        tree.Get(count)->bold = true;
    }

    // The players who played most for the club: nickname and matches, most first.
    LayoutHandle players = layout_.Image(panel, "careerEndPlayersCard", kPlayersX, kCardY,
                                         kPlayersWidth, kCardHeight, "card");
    LayoutHandle caption = Heading(layout_, labels, players, "careerEndPlayersCaption", 0, 280,
                                   kPlayersWidth - 64, 104, "careerEnd.mostMatches");
    tree.Get(caption)->wrap = true;
    Cell(layout_, players, "careerEndPlayersMatchesCaption", 128, 200, 208, 40, "caption", "muted",
         HAlign::Right);
    for (int i = 0; i < kPlayerLines; ++i) {
        const std::string n = std::to_string(i);
        LayoutHandle row = layout_.Image(players, "careerEndPlayerRow" + n, 0,
                                         kPlayerRowY - kPlayerRowStep * static_cast<float>(i),
                                         kPlayersWidth - 48, 64, "row");
        layout_.Paint(row, i % 2 == 0 ? "raised" : "rowAlt");
        LayoutHandle place = Cell(layout_, row, "careerEndPlayerPlace" + n, -204, 0, 40, 56,
                                  "caption", "muted", HAlign::Center);
        // The place number belongs to the row, not to the player, so it is written once here and
        // Refresh never touches it.
        tree.Get(place)->text = std::to_string(i + 1);
        Cell(layout_, row, "careerEndPlayer" + n, -20, 0, 312, 56, "label", "text", HAlign::Left);
        LayoutHandle matches = Cell(layout_, row, "careerEndPlayerMatches" + n, 184, 0, 80, 56,
                                    "number", "text", HAlign::Right);
        tree.Get(matches)->bold = true;
    }

    LayoutHandle button = CaptionedButton(layout_, labels, panel, "careerEndNewCareer", kCentreX,
                                          kButtonY, 420, 96, "NewGame", "menu.newCareer");
    layout_.Paint(button, "primary");
    // The caption is looked up by name, so this has to follow the creation of the button.
    LayoutHandle buttonCaption = layout_["careerEndNewCareerCaption"];
    layout_.Style(buttonCaption, "body", "primaryText");
    tree.Get(buttonCaption)->bold = true;

    // The way to the charts and back, beside the new career; the charts' page, hidden.
    TextButton(layout_, panel, "careerEndPage", kCentreX + 456, kButtonY, 400, 96, "CareerEndPage:1");
    const LayoutHandle charts = layout_.Panel(panel, "careerEndCharts", 0, 0, grid::kCanvasWidth,
                                              grid::kCanvasHeight);
    // Hidden from the start, so the charts do not lie over the cards before the first draw;
    // ShowPage switches the panel on.
    tree.SetActive(charts, false);
    return charts;
}

}  // namespace quillor
