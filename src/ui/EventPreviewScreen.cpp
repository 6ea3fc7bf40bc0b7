/*
 * Draws the overview of the team's current event from data it reads anew at each Refresh. The
 * constructor lays out numbered labels under one panel, and the Fill methods later find them again
 * by the same name and number, so both sides must use the same prefixes and row counts. Refresh is
 * the entry point: it resolves the event through the shared team pointer, then hands it to
 * FillGroup, FillStats and FillBracket. The bracket rests on one numbering, in which match m owns
 * slots 2m and 2m+1, shared by SlotPlace, Placeholders and BracketMatches.
 */
#include "ui/EventPreviewScreen.h"

#include <algorithm>
#include <cstdint>

#include "competitions/Events.h"
#include "competitions/MatchSetting.h"
#include "competitions/TeamGroup.h"
#include "competitions/Tournament.h"
#include "core/NumberFormat.h"
#include "core/Team.h"
#include "ui/ActionRouter.h"
#include "ui/ClubScreenParts.h"
#include "ui/GameLayout.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

std::string Name(const char* part, int n) { return part + std::to_string(n); }

// The bracket columns: quarter-finals, semi-finals, the final; each slot a team label with
// its score beside it.
struct BracketSlot {
    float x;
    float y;
};
// Quarter-final slots stand 80 apart and semi-final slots 160 apart, which centres a semi-final
// slot on the pair that feeds it: slots 0 and 1 lie at 330 and 250, and slot 8 at 290, halfway
// between. Slots 12 and 13, the final, lie at 130 and -190.
BracketSlot SlotPlace(int slot) {
    if (slot < 8) return {0, 330 - 80.0f * static_cast<float>(slot)};
    if (slot < 12) return {330, 290 - 160.0f * static_cast<float>(slot - 8)};
    return {660, 130 - 320.0f * static_cast<float>(slot - 12)};
}

}  // namespace

EventPreviewScreen::EventPreviewScreen(GameLayout& layout, Screens& screens,
                                       LabelTranslator& labels, const Events& events,
                                       const Players& pool, const MatchRecords& records,
                                       std::shared_ptr<Team>& myTeam)
    : layout_(layout), screens_(screens), labels_(labels), events_(events), pool_(pool),
      records_(records), myTeam_(myTeam) {
    LayoutHandle panel = layout_["eventPreviewUI"];
    layout_.Label(panel, "epTitle", 100, 470, 1200, 80, 52);

    layout_.Label(panel, "epGroup", -450, 380, 400, 60, 40);
    // The row number becomes part of the label's name, and FillGroup looks the labels up by it, so
    // both loops must run to TeamGroup::kSize.
    for (int row = 0; row < TeamGroup::kSize; ++row) {
        const float y = 310 - 60.0f * static_cast<float>(row);
        layout_.Label(panel, Name("epGroupPoints", row), -640, y, 80, 55, 34);
        layout_.Label(panel, Name("epGroupTeams", row), -420, y, 340, 55, 34);
    }

    FixedLabel(layout_, labels_, panel, "epStatsCaption", -450, 0, 400, 60, 36,
               "event.topPlayers");
    for (int row = 0; row < kStatRows; ++row) {
        const float y = -60 - 42.0f * static_cast<float>(row);
        layout_.Label(panel, Name("epStatNick", row), -500, y, 280, 40, 30);
        layout_.Label(panel, Name("epStatRating", row), -300, y, 100, 40, 30);
    }

    FixedLabel(layout_, labels_, panel, "epBracketCaption", 330, 400, 600, 60, 36,
               "event.bracket");
    for (int slot = 0; slot < kBracketSlots; ++slot) {
        const BracketSlot place = SlotPlace(slot);
        layout_.Label(panel, Name("epBracketTeam", slot), place.x, place.y, 240, 50, 28);
        layout_.Label(panel, Name("epBracketScore", slot), place.x + 150, place.y, 50, 50, 30);
    }
}

const std::array<const char*, EventPreviewScreen::kBracketSlots>&
EventPreviewScreen::Placeholders() {
    // The index is the bracket slot, so the order must follow SlotPlace: entry 8, the winner of
    // quarter-final 1, belongs beside slots 0 and 1. Being static, the array outlives the call and
    // can be returned by reference.
    static const std::array<const char*, kBracketSlots> placeholders{
        "Group A 1st",        "Group D 2nd",        "Group B 1st",        "Group C 2nd",
        "Group C 1st",        "Group B 2nd",        "Group D 1st",        "Group A 2nd",
        "Quarters #1 Winner", "Quarters #2 Winner", "Quarters #3 Winner", "Quarters #4 Winner",
        "Semis #1 Winner",    "Semis #2 Winner"};
    return placeholders;
}

std::string EventPreviewScreen::GroupLetter(int group) {
    // An index outside 0-7 gives an empty string; 2 gives "C".
    if (group < 0 || group > 7) return {};
    return std::string(1, static_cast<char>('A' + group));
}

// ---- Drawing ----

void EventPreviewScreen::Refresh() {
    // No team and no event at the team's index both end as a null pointer, so the one test below
    // covers both. Holding the shared pointer keeps the event alive while the screen is filled.
    const std::shared_ptr<Tournament> event =
        myTeam_ ? events_.At(myTeam_->currentTournament) : nullptr;
    if (!event) {
        screens_.ShowPopUp(Tr("You have to register for a tournament",
                              "Для начала вы должны зарегистрироваться на турнир",
                              "Sie müssen sich für ein Turnier anmelden"));
        // Leaves before any label is written, so the texts of an earlier visit stay in place
        // behind the menu.
        screens_.SwitchMenu("menu");
        return;
    }
    SetText(layout_, "epTitle", event->title);
    FillGroup(*event, event->GetGroup(myTeam_->teamName));
    FillStats(*event);
    FillBracket(*event);
}

// The team's group ordered by points, highest first; equal points keep slot order.
void EventPreviewScreen::FillGroup(const Tournament& event, int group) {
    // A negative or too large group is accepted and means the team has no group here: the heading
    // and all rows are then blanked.
    const bool inGroup = group >= 0 && static_cast<std::size_t>(group) < event.groups.size();
    SetText(layout_, "epGroup", inGroup ? "Group " + GroupLetter(group) : std::string());
    std::vector<std::shared_ptr<Team>> order;
    if (inGroup) {
        const TeamGroup& table = event.groups[static_cast<std::size_t>(group)];
        for (std::size_t slot = 0; slot < table.teams.size(); ++slot) {
            if (!table.teams[slot]) continue;
            // The points are copied into the team objects themselves, which the event shares with
            // its other holders, so an earlier forSort value is lost. This must come before the
            // sort, which compares forSort, and the rows below print it too. A slot without a
            // points entry counts as 0.
            table.teams[slot]->forSort = slot < table.points.size() ? table.points[slot] : 0;
            order.push_back(table.teams[slot]);
        }
        // Points 3, 6, 3 in slots 0, 1, 2 give the order 1, 0, 2: the stable sort leaves slot 0
        // ahead of slot 2.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a->forSort > b->forSort; });
    }
    // Runs over all rows, not just the teams found, so a shorter table erases what an earlier one
    // left below it.
    for (int row = 0; row < TeamGroup::kSize; ++row) {
        const bool filled = static_cast<std::size_t>(row) < order.size();
        const Team* team = filled ? order[static_cast<std::size_t>(row)].get() : nullptr;
        SetText(layout_, Name("epGroupPoints", row), team ? std::to_string(team->forSort) : "");
        SetText(layout_, Name("epGroupTeams", row), team ? team->teamName : "");
    }
}

void EventPreviewScreen::FillStats(const Tournament& event) {
    // The lines are shown in the order GetStats returns them, with no sorting here. Entries past
    // kStatRows are dropped, and rows without an entry are blanked.
    const std::vector<Stat> stats = event.GetStats(pool_, records_);
    for (int row = 0; row < kStatRows; ++row) {
        const bool filled = static_cast<std::size_t>(row) < stats.size();
        const Stat* line = filled ? &stats[static_cast<std::size_t>(row)] : nullptr;
        SetText(layout_, Name("epStatNick", row), line ? line->nickname : "");
        SetText(layout_, Name("epStatRating", row), line ? FormatFixed(line->rating, 1, 2) : "");
    }
}

std::vector<MatchSetting> EventPreviewScreen::BracketMatches(const Tournament& event) {
    // The result always has seven entries. Padding with empty records keeps the positions fixed:
    // the first semi-final is entry 4 even when the event has no quarter-finals yet, and
    // FillBracket derives the slots from that position.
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
        // Match 4, the first semi-final, writes slots 8 and 9; match 6, the final, writes 12 and
        // 13.
        const int first = static_cast<int>(2 * m);
        const Team* teams[] = {match.team1.get(), match.team2.get()};
        for (int side = 0; side < 2; ++side) {
            SetText(layout_, Name("epBracketTeam", first + side),
                    teams[side] ? teams[side]->teamName : Placeholders()[static_cast<std::size_t>(first + side)]);
        }
        // Both scores start empty and stay so for a match with winner 0, which also clears scores
        // drawn earlier.
        std::string scores[2];
        if (match.winner != 0) {
            // The winner field holds both the side and the number of maps played: 1-5 means team1
            // won in that many maps, and larger values mean team2 won in winner - 5 maps. With
            // type 1, two maps are needed, so winner 3 reads 2 to 1 for team1, and winner 7 is two
            // maps played, 0 to 2.
            const int needed = static_cast<int>(match.type) + 1;
            const bool firstWon = match.winner <= 5;
            const int maps = firstWon ? match.winner : match.winner - 5;
            scores[firstWon ? 0 : 1] = std::to_string(needed);
            scores[firstWon ? 1 : 0] = std::to_string(maps - needed);
        }
        SetText(layout_, Name("epBracketScore", first), scores[0]);
        SetText(layout_, Name("epBracketScore", first + 1), scores[1]);
    }
}

// ---- Wiring ----

void EventPreviewScreen::RegisterActions(ActionRouter&) {
    // The drawer keeps a pointer to this object, so the screen must live as long as the drawer can
    // be called. The router goes unused, as the constructor creates labels and no buttons.
    screens_.SetScreenDrawer("eventpreview", [this] { Refresh(); });
}

}  // namespace quillor
