#pragma once
// The overview of the user's current event ("eventpreview"): its title, the table of the
// team's group, the ten best players of the event so far and the bracket with its scores.
// Without a current event it says so and goes back to the main menu.
//
// Three cards: the group (its two places that go through marked), the best players (empty
// rows hidden, a line saying so before the first match) and the bracket, whose matches stand
// between the two that feed them. The user's club is picked out in the group and the bracket,
// a played match's winner is bold and its loser dimmed, slots still waiting are muted. A
// qualifier has no play-offs: its third card says what each place of the group leads to and
// where the user's club stands, instead of a bracket no team would fill.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/LayoutTree.h"

namespace quillor {

class ActionRouter;
class Events;
class GameLayout;
class LabelTranslator;
class MatchRecords;
class Players;
class Screens;
class Team;
class Tournament;
struct MatchSetting;

class EventPreviewScreen {
public:
    // Builds the labels under `eventPreviewUI`. Every reference must outlive the screen;
    // myTeam is read at each use.
    EventPreviewScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                       const Events& events, const Players& pool, const MatchRecords& records,
                       std::shared_ptr<Team>& myTeam);

    static constexpr int kStatRows = 10;
    static constexpr int kBracketSlots = 14;  // eight quarter-final, four semi-final, two final

    // Fills the screen from the team's current event (the drawer of "eventpreview").
    void Refresh();

    // The group letter of group index 0-7.
    static std::string GroupLetter(int group);
    // What a bracket slot says while its team is not known yet, in slot order: in English, and
    // in the current language.
    static const std::array<const char*, kBracketSlots>& Placeholders();
    static std::string Placeholder(int slot);

    // Wiring: the drawer of "eventpreview".
    void RegisterActions(ActionRouter& router);

private:
    void BuildGroup(LayoutHandle panel);
    void BuildStats(LayoutHandle panel);
    void BuildBracket(LayoutHandle panel);
    void MarkOwnTeam(const std::string& label, const Team* team, const char* colour, bool bold);
    int FillGroup(const Tournament& event, int group);
    void BuildQualification(LayoutHandle card);
    void FillQualification(const Tournament& event, int group, int place);
    void FillStats(const Tournament& event);
    void FillBracket(const Tournament& event);
    // The bracket's matches in slot order: quarter-finals 1-4, semi-finals 1-2, the final;
    // an empty record for a match the event does not have.
    static std::vector<MatchSetting> BracketMatches(const Tournament& event);

    GameLayout& layout_;
    Screens& screens_;
    LabelTranslator& labels_;
    const Events& events_;
    const Players& pool_;
    const MatchRecords& records_;
    std::shared_ptr<Team>& myTeam_;
};

}  // namespace quillor
