/*
 * Shows the event the user's club is entered in: its group table, the leading players, and either
 * the play-off bracket or, for a qualifier, what each group place leads to. The constructor builds
 * all the objects once under "eventPreviewUI", giving repeated ones a prefix and an index; the
 * Fill methods later find them by those same names and write texts, colours and visibility.
 * Refresh runs as the drawer of "eventpreview": it looks up the event, fills the group first
 * because the place found there feeds the qualification text, then the players, then one of the
 * two right-hand views. Matches are numbered 0 to 6 and their team slots 0 to 13, a numbering that
 * the geometry, the placeholders and the filling all share.
 */
#include "ui/screens/EventPreviewScreen.h"

#include <algorithm>
#include <cstdint>

#include "competitions/Events.h"
#include "competitions/MatchSetting.h"
#include "competitions/TeamGroup.h"
#include "competitions/Tournament.h"
#include "core/NumberFormat.h"
#include "core/Team.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Joins a prefix and an index, so "epGroupRow" and 2 give "epGroupRow2". Building and filling meet
// through these strings alone, so a prefix changed in one place must change in the other.
std::string Name(const char* part, int n) { return part + std::to_string(n); }

// Three cards in the content area right of the menu rail: the team's group and the best
// players so far in the left four grid columns, the bracket in the right eight.
using grid::kCentreX;
// Coordinates are centres, with y growing upwards. The left cards span x from -680 to -152 and the
// bracket from -136 to 936, leaving a gap of 16. The group card ends at y 80 and the statistics
// start at 64, the same gap, while the outer edges of both columns meet at 408 and -508. Resizing
// one card means moving its neighbours.
constexpr float kSideX = -416;
constexpr float kSideWidth = 528;
constexpr float kGroupY = 244;
constexpr float kGroupHeight = 328;
constexpr float kStatsY = -222;
constexpr float kStatsHeight = 572;
constexpr float kBracketX = 400;
constexpr float kBracketY = -50;
constexpr float kBracketWidth = 1072;
constexpr float kBracketHeight = 916;

// The bracket: quarter-finals, semi-finals and the final in three columns, each match a box
// of two slots (a team's name with its score beside it), placed between the two matches that
// feed it. Positions are on the bracket's card.
constexpr float kMatchWidth = 334;
// Two slots of 56 each, which is why BuildBracket centres them at 28 and -28 with the rule between
// them at 0.
constexpr float kMatchHeight = 112;
// Columns are 353 apart and boxes 334 wide, so 19 remain between boxes for the joining lines.
// BuildBracket derives that gap from these numbers.
constexpr float kColumnX[] = {-353, 0, 353};
// A fed match sits at the mean of its two feeders: (260 + 48) / 2 = 154, (-164 - 376) / 2 = -270,
// and (154 - 270) / 2 = -58 for the final. The joining lines rely on this to meet the middle of
// the vertical bar.
constexpr float kMatchY[] = {260, 48, -164, -376,  // quarter-finals
                             154, -270,            // semi-finals
                             -58};                 // the final
// Indexed by match number in the same order as kMatchY and BracketMatches: four quarter-finals,
// two semi-finals, the final.
constexpr int kColumnOfMatch[] = {0, 0, 0, 0, 1, 1, 2};
// Has to equal the length of both tables above and the number of entries BracketMatches returns,
// since FillBracket looks up a box for each of those entries.
constexpr int kMatches = 7;

// A thin decorative line, used for the bracket's links and for the divider inside a match box. It
// is switched off for touches because it has nothing to react to.
LayoutHandle Rule(GameLayout& layout, LayoutHandle parent, const std::string& name, float x, float y,
                  float w, float h) {
    LayoutHandle line = layout.Image(parent, name, x, y, w, h, "comp_line");
    layout.Paint(line, "line");
    layout.Tree().Get(line)->receivesTouches = false;
    return line;
}

}  // namespace

EventPreviewScreen::EventPreviewScreen(GameLayout& layout, Screens& screens,
                                       LabelTranslator& labels, const Events& events,
                                       const Players& pool, const MatchRecords& records,
                                       std::shared_ptr<Team>& myTeam)
    : layout_(layout), screens_(screens), labels_(labels), events_(events), pool_(pool),
      records_(records), myTeam_(myTeam) {
    LayoutHandle panel = layout_["eventPreviewUI"];
    LayoutHandle title =
        Cell(layout_, panel, "epTitle", kCentreX, grid::kTitleY, 1400, 80, "title", "text", HAlign::Center);
    layout_.Tree().Get(title)->bold = true;
    // The three builders must run before the first Refresh, which looks their objects up by name.
    // They use layout_ and labels_, both already set by the initialiser list.
    BuildGroup(panel);
    BuildStats(panel);
    BuildBracket(panel);
}

// The group: its name and the points column's caption over four rows of place, team and
// points; the two places that go through are marked.
void EventPreviewScreen::BuildGroup(LayoutHandle panel) {
    LayoutTree& tree = layout_.Tree();
    LayoutHandle card = layout_.Image(panel, "epGroupCard", kSideX, kGroupY, kSideWidth,
                                      kGroupHeight, "card");
    LayoutHandle group =
        Cell(layout_, card, "epGroup", -72, 116, 320, 56, "label", "text", HAlign::Left);
    tree.Get(group)->bold = true;
    ColumnHeader(layout_, labels_, card, "epGroupPointsCaption", 168, 112, 144, 40, "column.points",
                 HAlign::Right);
    // Rows step down by 56 from 52, giving 52, -4, -60 and -116 for four teams. The last one ends
    // at -140, inside the card's lower edge at -164.
    for (int row = 0; row < TeamGroup::kSize; ++row) {
        LayoutHandle line = layout_.Image(card, Name("epGroupRow", row), 0,
                                          52 - 56.0f * static_cast<float>(row), kSideWidth - 48, 48,
                                          "row");
        LayoutHandle mark = layout_.Image(line, Name("epGroupMark", row), -236, 0, 6, 32, "bar");
        // The mark belongs to the place, not to the team, so it is painted once here and FillGroup
        // leaves it alone. The limit of two recurs in BuildQualification and FillQualification and
        // has to stay the same in all of them.
        layout_.Paint(mark, row < 2 ? "positive" : "line");
        LayoutHandle place = Cell(layout_, line, Name("epGroupPlace", row), -204, 0, 40, 44,
                                  "caption", "muted", HAlign::Center);
        // The number is fixed because FillGroup puts the sorted teams into the rows; the teams
        // move, the places do not.
        tree.Get(place)->text = std::to_string(row + 1);
        Cell(layout_, line, Name("epGroupTeams", row), -12, 0, 328, 44, "label", "text",
             HAlign::Left);
        LayoutHandle value = Cell(layout_, line, Name("epGroupPoints", row), 192, 0, 64, 44,
                                  "number", "text", HAlign::Right);
        tree.Get(value)->bold = true;
    }
}

// The best players of the event so far: nickname and rating, ten rows.
void EventPreviewScreen::BuildStats(LayoutHandle panel) {
    LayoutTree& tree = layout_.Tree();
    LayoutHandle card = layout_.Image(panel, "epStatsCard", kSideX, kStatsY, kSideWidth,
                                      kStatsHeight, "card");
    Heading(layout_, labels_, card, "epStatsCaption", -72, 238, 320, 56, "event.topPlayers");
    ColumnHeader(layout_, labels_, card, "epStatsRatingCaption", 140, 234, 200, 40, "column.rating",
                 HAlign::Right);
    for (int row = 0; row < kStatRows; ++row) {
        LayoutHandle line = layout_.Image(card, Name("epStatRow", row), 0,
                                          178 - 48.0f * static_cast<float>(row), kSideWidth - 48, 44,
                                          "row");
        // The stripes are set once, as FillStats changes a row's texts and visibility but not its
        // colour. The group's rows differ: FillGroup repaints them because the lit row can move.
        layout_.Paint(line, row % 2 == 0 ? "raised" : "rowAlt");
        LayoutHandle place = Cell(layout_, line, Name("epStatPlace", row), -204, 0, 40, 40,
                                  "caption", "muted", HAlign::Center);
        tree.Get(place)->text = std::to_string(row + 1);
        Cell(layout_, line, Name("epStatNick", row), -12, 0, 312, 40, "label", "text",
             HAlign::Left);
        LayoutHandle value = Cell(layout_, line, Name("epStatRating", row), 184, 0, 80, 40, "label",
                                  "text", HAlign::Right);
        tree.Get(value)->bold = true;
    }
    // Lies in the middle of the card, over the area of the rows. The two do not collide because
    // FillStats gives it text just when there are no statistics, and then all rows are hidden.
    Cell(layout_, card, "epStatsEmpty", 0, 0, kSideWidth - 64, 56, "label", "muted",
         HAlign::Center);
}

// The bracket's card: its caption, the rounds' names over their columns, the seven match
// boxes and the lines that join each pair of matches to the one they feed.
void EventPreviewScreen::BuildBracket(LayoutHandle panel) {
    LayoutTree& tree = layout_.Tree();
    LayoutHandle card = layout_.Image(panel, "epBracketCard", kBracketX, kBracketY, kBracketWidth,
                                      kBracketHeight, "card");
    Heading(layout_, labels_, card, "epBracketCaption", -264, 406, 512, 56, "event.bracket");
    // Called while `card` is still the outer card. Below, `card` is rebound to the play-offs'
    // panel; built after that, the qualification view would sit inside the panel that Refresh
    // switches off for a qualifier.
    BuildQualification(card);
    // The play-offs, shown for an event that has them.
    card = layout_.Panel(card, "epBracketView", 0, 0, kBracketWidth, kBracketHeight);
    const char* rounds[] = {"event.quarterfinals", "event.semifinals", "event.final"};
    for (int column = 0; column < 3; ++column) {
        TextLabel(layout_, labels_, card, Name("epRound", column), kColumnX[column], 346,
                  kMatchWidth, 40, rounds[column], "caption", "muted");
    }
    // Each pair of matches meets in the one it feeds: a stub out of each, a bar joining them,
    // a stub into the next.
    const float gap = kColumnX[1] - kColumnX[0] - kMatchWidth;
    // Matches 0 to 3 have no feeders, so the links start at 4: match 4 is fed by 0 and 1, match 5
    // by 2 and 3, and match 6, the final, by 4 and 5.
    for (int fed = 4; fed < kMatches; ++fed) {
        const int first = fed == 6 ? 4 : 2 * (fed - 4);
        // The right edge of the feeding boxes: for the quarter-finals -353 + 167 = -186. The links
        // fill the 19 units from there to the next column's boxes.
        const float from = kColumnX[kColumnOfMatch[first]] + kMatchWidth / 2;
        const float top = kMatchY[first];
        const float bottom = kMatchY[first + 1];
        // A stub half the gap long and centred a quarter of the way in, so it runs from the box's
        // edge to the middle of the gap.
        Rule(layout_, card, Name("epLinkTop", fed), from + gap / 4, top, gap / 2, 2);
        Rule(layout_, card, Name("epLinkBottom", fed), from + gap / 4, bottom, gap / 2, 2);
        // The bar spans the two stubs' centre lines, plus 2 for the lines' own thickness so that
        // the corners close. For match 4 it is centred at 154 and 260 - 48 + 2 = 214 high.
        Rule(layout_, card, Name("epLinkJoin", fed), from + gap / 2, (top + bottom) / 2, 2,
             top - bottom + 2);
        Rule(layout_, card, Name("epLinkIn", fed), from + 3 * gap / 4, kMatchY[fed], gap / 2, 2);
    }
    for (int match = 0; match < kMatches; ++match) {
        LayoutHandle box = layout_.Image(card, Name("epMatch", match), kColumnX[kColumnOfMatch[match]],
                                         kMatchY[match], kMatchWidth, kMatchHeight, "row");
        layout_.Paint(box, "raised");
        Rule(layout_, box, Name("epMatchRule", match), 0, 0, kMatchWidth - 24, 2);
        for (int side = 0; side < 2; ++side) {
            // Slots number the teams across the whole bracket: match 0 holds 0 and 1, the final 12
            // and 13. FillBracket and Placeholder count the same way.
            const int slot = 2 * match + side;
            const float y = side == 0 ? 28.0f : -28.0f;
            // The user's club is marked at the slot's left edge.
            LayoutHandle mark = layout_.Image(box, Name("epBracketMark", slot), -158, y, 6, 32, "bar");
            // Just the colour is fixed here; MarkOwnTeam shows or hides the mark each time the
            // bracket is filled.
            layout_.Paint(mark, "primary");
            Cell(layout_, box, Name("epBracketTeam", slot), -14, y, 266, 48, "caption", "muted",
                 HAlign::Left);
            LayoutHandle score = Cell(layout_, box, Name("epBracketScore", slot), 141, y, 28, 48,
                                      "number", "text", HAlign::Right);
            tree.Get(score)->bold = true;
        }
    }
}

// In place of the bracket, for a qualifier (which has no play-offs): what each place of the
// group leads to, and where the user's club stands.
void EventPreviewScreen::BuildQualification(LayoutHandle card) {
    LayoutTree& tree = layout_.Tree();
    // As large as the play-offs' panel and on the same card, so either one can take the other's
    // place.
    LayoutHandle view = layout_.Panel(card, "epQualifyView", 0, 0, kBracketWidth, kBracketHeight);
    LayoutHandle heading = Cell(layout_, view, "epQualifyCaption", -264, 406, 512, 56, "label",
                                "text", HAlign::Left);
    tree.Get(heading)->bold = true;
    LayoutHandle intro = Cell(layout_, view, "epQualifyText", 0, 312, kBracketWidth - 64, 104,
                              "body", "text", HAlign::Left);
    // The sentence carries the target event's title and differs in length by language, so it may
    // need more than one line.
    tree.Get(intro)->wrap = true;
    for (int row = 0; row < TeamGroup::kSize; ++row) {
        LayoutHandle line = layout_.Image(view, Name("epQualifyRow", row), 0,
                                          196 - 64.0f * static_cast<float>(row), kBracketWidth - 64,
                                          56, "row");
        layout_.Paint(line, row % 2 == 0 ? "raised" : "rowAlt");
        LayoutHandle mark = layout_.Image(line, Name("epQualifyMark", row), -484, 0, 6, 36, "bar");
        layout_.Paint(mark, row < 2 ? "positive" : "line");
        Cell(layout_, line, Name("epQualifyPlace", row), -360, 0, 220, 48, "label", "muted",
             HAlign::Left);
        Cell(layout_, line, Name("epQualifyOutcome", row), 120, 0, 700, 48, "label", "text",
             HAlign::Left);
    }
    LayoutHandle standing = Cell(layout_, view, "epQualifyStanding", 0, -120, kBracketWidth - 64,
                                 104, "body", "text", HAlign::Left);
    tree.Get(standing)->wrap = true;
}

// `group` and `place` count from 0 and come from Refresh, with place -1 when the club is not in
// the table. The texts are written afresh on each call, since they depend on the event.
void EventPreviewScreen::FillQualification(const Tournament& event, int group, int place) {
    const std::shared_ptr<Tournament> main = events_.At(event.unlockEvent);
    // When the unlocked event cannot be found, a general phrase stands in for its title, so the
    // sentences below still read whole.
    const std::string target =
        main ? main->title : Tr("the main event", "основной турнир", "das Hauptturnier");
    SetText(layout_, "epQualifyCaption", Tr("Qualification", "Квалификация", "Qualifikation"));
    SetText(layout_, "epQualifyText",
            Tr("This qualifier has no playoffs: the top two of each group go through to ",
               "В этом отборе нет плей-офф: две лучшие команды каждой группы выходят на ",
               "Diese Qualifikation hat keine Playoffs: Die zwei Besten jeder Gruppe qualifizieren sich für ") +
                target + ".");
    for (int row = 0; row < TeamGroup::kSize; ++row) {
        const std::string n = std::to_string(row + 1);
        SetText(layout_, Name("epQualifyPlace", row), Tr("Place ", "Место ", "Platz ") + n);
        const bool through = row < 2;
        SetText(layout_, Name("epQualifyOutcome", row),
                through ? Tr("Qualified for ", "Выход на ", "Qualifiziert für ") + target
                        : Tr("Out", "Выбывает", "Ausgeschieden"));
        layout_.Paint(layout_[Name("epQualifyOutcome", row)], through ? "positive" : "muted");
    }
    std::string standing;
    // Place 1 in group 2 reads "place 2 in Group C, a qualifying place" after the club's name.
    // Without a place the string stays empty, which also wipes the line left by an earlier event.
    if (place >= 0 && myTeam_) {
        standing = myTeam_->teamName + ": " + Tr("place ", "место ", "Platz ") +
                   std::to_string(place + 1) + Tr(" in Group ", " в группе ", " in Gruppe ") +
                   GroupLetter(group) +
                   (place < 2 ? Tr(", a qualifying place.", ", проходное.",
                                   ", ein Qualifikationsplatz.")
                              : Tr(", outside the qualifying places.", ", вне зоны выхода.",
                                   ", außerhalb der Qualifikationsplätze."));
    }
    SetText(layout_, "epQualifyStanding", standing);
}

// The English labels by slot. Slots 0 to 7 pair group winners with runners-up of other groups; 8
// to 13 name the winner of an earlier match, in step with the links: match 4 holds slots 8 and 9,
// the winners of the first two quarter-finals. The table is static, so the returned reference
// stays valid.
const std::array<const char*, EventPreviewScreen::kBracketSlots>&
EventPreviewScreen::Placeholders() {
    static const std::array<const char*, kBracketSlots> placeholders{
        "Group A 1st",        "Group D 2nd",        "Group B 1st",        "Group C 2nd",
        "Group C 1st",        "Group B 2nd",        "Group D 1st",        "Group A 2nd",
        "Quarters #1 Winner", "Quarters #2 Winner", "Quarters #3 Winner", "Quarters #4 Winner",
        "Semis #1 Winner",    "Semis #2 Winner"};
    return placeholders;
}

// Picks the slot's label in the current language. The Russian and German tables run parallel to
// Placeholders, so reordering one means reordering all three.
std::string EventPreviewScreen::Placeholder(int slot) {
    static const std::array<const char*, kBracketSlots> russian{
        "1-й в группе A",   "2-й в группе D",   "1-й в группе B",   "2-й в группе C",
        "1-й в группе C",   "2-й в группе B",   "1-й в группе D",   "2-й в группе A",
        "Победитель ЧФ №1", "Победитель ЧФ №2", "Победитель ЧФ №3", "Победитель ЧФ №4",
        "Победитель ПФ №1", "Победитель ПФ №2"};
    static const std::array<const char*, kBracketSlots> german{
        "1. Gruppe A", "2. Gruppe D", "1. Gruppe B", "2. Gruppe C", "1. Gruppe C",
        "2. Gruppe B", "1. Gruppe D", "2. Gruppe A", "Sieger VF 1", "Sieger VF 2",
        "Sieger VF 3", "Sieger VF 4", "Sieger HF 1", "Sieger HF 2"};
    // Checked before the conversion to an unsigned index; a slot outside the table yields an empty
    // string.
    if (slot < 0 || slot >= kBracketSlots) return {};
    const auto at = static_cast<std::size_t>(slot);
    return Tr(Placeholders()[at], russian[at], german[at]);
}

// 0 gives "A" and 7 gives "H". Anything else, such as a negative group for a club without one,
// gives an empty string.
std::string EventPreviewScreen::GroupLetter(int group) {
    if (group < 0 || group > 7) return {};
    return std::string(1, static_cast<char>('A' + group));
}

// ---- Drawing ----

void EventPreviewScreen::Refresh() {
    const std::shared_ptr<Tournament> event =
        myTeam_ ? events_.At(myTeam_->currentTournament) : nullptr;
    // Covers both having no club and having no current event. It leaves before anything is filled,
    // since all the steps below read the event.
    if (!event) {
        screens_.ShowPopUp(Tr("You have to register for a tournament",
                              "Для начала вы должны зарегистрироваться на турнир",
                              "Sie müssen sich für ein Turnier anmelden"));
        screens_.SwitchMenu("menu");
        return;
    }
    SetText(layout_, "epTitle", event->title);
    const int group = event->GetGroup(myTeam_->teamName);
    // Must come before FillQualification, which needs the place. A group number outside the
    // event's list is accepted and leaves the table blank.
    const int place = FillGroup(*event, group);
    FillStats(*event);
    // A qualifier has no play-offs: its card says what the group leads to instead of a bracket
    // no team will fill.
    const bool qualifier = event->btype == Tournament::kQualifier;
    LayoutTree& tree = layout_.Tree();
    tree.SetActive(layout_["epBracketView"], !qualifier);
    // The caption hangs on the outer card, not inside epBracketView, so it has to be switched
    // separately. All three objects are set on each refresh because the previous event may have
    // been of the other kind.
    tree.SetActive(layout_["epBracketCaption"], !qualifier);
    tree.SetActive(layout_["epQualifyView"], qualifier);
    if (qualifier) {
        FillQualification(*event, group, place);
    } else {
        FillBracket(*event);
    }
}

// The team's group ordered by points, highest first; equal points keep slot order. Answers
// the user's club's place in it (0-3), or -1.
int EventPreviewScreen::FillGroup(const Tournament& event, int group) {
    const bool inGroup = group >= 0 && static_cast<std::size_t>(group) < event.groups.size();
    SetText(layout_, "epGroup", inGroup ? Tr("Group ", "Группа ", "Gruppe ") + GroupLetter(group) : std::string());
    std::vector<std::shared_ptr<Team>> order;
    if (inGroup) {
        const TeamGroup& table = event.groups[static_cast<std::size_t>(group)];
        for (std::size_t slot = 0; slot < table.teams.size(); ++slot) {
            // Empty slots are skipped, so the teams present close up and the blank rows fall at
            // the bottom.
            if (!table.teams[slot]) continue;
            // The sort key is written into the shared Team object itself, although the event is
            // const here, and replaces whatever forSort held. A slot without a points entry counts
            // as 0.
            table.teams[slot]->forSort = slot < table.points.size() ? table.points[slot] : 0;
            order.push_back(table.teams[slot]);
        }
        // Points of 3, 6, 3 and 0 by slot put the slots in the order 1, 0, 2, 3.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a->forSort > b->forSort; });
    }
    int own = -1;
    for (int row = 0; row < TeamGroup::kSize; ++row) {
        const bool filled = static_cast<std::size_t>(row) < order.size();
        const Team* team = filled ? order[static_cast<std::size_t>(row)].get() : nullptr;
        SetText(layout_, Name("epGroupPoints", row), team ? std::to_string(team->forSort) : "");
        SetText(layout_, Name("epGroupTeams", row), team ? team->teamName : "");
        // The user's club: its row lit and its name bold.
        const bool mine = team != nullptr && myTeam_ && team == myTeam_.get();
        // The club is recognised by being the same object as myTeam_, not by its name. The row is
        // also its place, as the rows follow the sorted order.
        if (mine) own = row;
        // Colour and boldness are set for filled and empty rows alike, so the highlight from an
        // earlier refresh disappears when the club has moved to another row.
        layout_.Paint(layout_[Name("epGroupRow", row)],
                      mine ? "selected" : (row % 2 == 0 ? "raised" : "rowAlt"));
        layout_.Paint(layout_[Name("epGroupTeams", row)], "text");
        layout_.Paint(layout_[Name("epGroupPlace", row)], mine ? "text" : "muted");
        layout_.Tree().Get(layout_[Name("epGroupTeams", row)])->bold = mine;
    }
    return own;
}

void EventPreviewScreen::FillStats(const Tournament& event) {
    // The rows take the list in the order it arrives, without sorting here, and entries beyond
    // kStatRows are not shown.
    const std::vector<Stat> stats = event.GetStats(pool_, records_);
    for (int row = 0; row < kStatRows; ++row) {
        const bool filled = static_cast<std::size_t>(row) < stats.size();
        const Stat* line = filled ? &stats[static_cast<std::size_t>(row)] : nullptr;
        SetText(layout_, Name("epStatNick", row), line ? line->nickname : "");
        SetText(layout_, Name("epStatRating", row), line ? LocalFixed(line->rating, 1, 2) : "");
        // Unused rows are hidden altogether, whereas the group table keeps its blank rows visible.
        layout_.Tree().SetActive(layout_[Name("epStatRow", row)], filled);
    }
    SetText(layout_, "epStatsEmpty",
            stats.empty() ? Tr("No matches played yet", "Матчей ещё не было", "Noch keine Spiele gespielt")
                          : std::string());
}

// Returns seven entries whatever the event holds so far. Rounds not yet drawn are padded with
// default settings; otherwise a missing quarter-final would shift the semi-finals and the final
// into the wrong boxes.
std::vector<MatchSetting> EventPreviewScreen::BracketMatches(const Tournament& event) {
    std::vector<MatchSetting> matches;
    for (std::size_t i = 0; i < 4; ++i) {
        matches.push_back(i < event.quarterFinals.size() ? event.quarterFinals[i] : MatchSetting{});
    }
    for (std::size_t i = 0; i < 2; ++i) {
        matches.push_back(i < event.semiFinals.size() ? event.semiFinals[i] : MatchSetting{});
    }
    matches.push_back(event.final);
    return matches;
}

// Team names where known, placeholders elsewhere; a played match gives its winner the maps
// the format needs and its loser the rest of the maps played.
void EventPreviewScreen::FillBracket(const Tournament& event) {
    const std::vector<MatchSetting> matches = BracketMatches(event);
    for (std::size_t m = 0; m < matches.size(); ++m) {
        const MatchSetting& match = matches[m];
        const int first = static_cast<int>(2 * m);
        const Team* teams[] = {match.team1.get(), match.team2.get()};
        for (int side = 0; side < 2; ++side) {
            SetText(layout_, Name("epBracketTeam", first + side),
                    teams[side] ? teams[side]->teamName : Placeholder(first + side));
        }
        std::string scores[2];
        int won = -1;  // the side that won, once played
        // `winner` packs two facts: 1 to 5 mean the first team won in that many maps, higher
        // values mean the second team did, with 5 added. With needed 2, a winner of 3 gives 2 and
        // 1, while 7 gives 0 and 2. `needed` comes from the numeric value of the match type, so
        // those values matter. The maps played must not be fewer than `needed`, or the loser's
        // score would be negative.
        if (match.winner != 0) {
            const int needed = static_cast<int>(match.type) + 1;
            const bool firstWon = match.winner <= 5;
            const int maps = firstWon ? match.winner : match.winner - 5;
            scores[firstWon ? 0 : 1] = std::to_string(needed);
            scores[firstWon ? 1 : 0] = std::to_string(maps - needed);
            won = firstWon ? 0 : 1;
        }
        // Known teams bright, the loser of a played match dimmed, the slots still waiting faint.
        for (int side = 0; side < 2; ++side) {
            // While won is -1 neither side counts as the loser, so both known teams of an unplayed
            // match stay bright.
            const char* colour = !teams[side] || (won >= 0 && won != side) ? "muted" : "text";
            MarkOwnTeam(Name("epBracketTeam", first + side), teams[side], colour, won == side);
            layout_.Paint(layout_[Name("epBracketScore", first + side)],
                          won == side ? "text" : "muted");
        }
        // For an unplayed match both strings are empty, which clears scores left from an event
        // shown before.
        SetText(layout_, Name("epBracketScore", first), scores[0]);
        SetText(layout_, Name("epBracketScore", first + 1), scores[1]);
    }
}

// The user's club stands out in the bracket: bold, bright and marked at its slot's edge;
// other teams take `colour`.
void EventPreviewScreen::MarkOwnTeam(const std::string& label, const Team* team, const char* colour,
                                     bool bold) {
    // Compared by object, as in FillGroup. An unknown team is null and so is not taken for the
    // user's club, even when there is no club.
    const bool own = team != nullptr && myTeam_ && team == myTeam_.get();
    // The club keeps the bright colour even after losing, overriding the dimming chosen by
    // FillBracket. Bold is shared: a match's winner gets it as well.
    layout_.Paint(layout_[label], own ? "text" : colour);
    layout_.Tree().Get(layout_[label])->bold = bold || own;
    // Carries the slot number over to the mark's name, "epBracketTeam13" becoming
    // "epBracketMark13". The label must therefore start with that prefix.
    const std::string mark = "epBracketMark" + label.substr(std::string("epBracketTeam").size());
    layout_.Tree().SetActive(layout_[mark], own);
}

// ---- Wiring ----

void EventPreviewScreen::RegisterActions(ActionRouter&) {
    // The drawer captures this object, so the screen has to live as long as the drawer can be
    // called. No button action is registered, which is why the router is left unnamed.
    screens_.SetScreenDrawer("eventpreview", [this] { Refresh(); });
}

}  // namespace quillor
