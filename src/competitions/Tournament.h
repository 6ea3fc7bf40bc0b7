#pragma once
// One calendar entry with everything that happens in it: the field of teams in its groups, the
// schedule, the play-offs, where every team finished, and the payout when it ends.
//
// Two formats, chosen by btype:
//   0  main event, 16 teams: groups A-D (single round robin, best of three, start day and the
//      two days after), quarter-finals on days +3 and +4, semi-finals on +5, a best-of-five
//      final on +6. placements: 0 champion, 1 runner-up, 2-3 semi-final losers, 4-7
//      quarter-final losers, 8-11 third of groups A-D, 12-15 fourth of groups A-D.
//   1  qualifier, 32 teams: groups A-H on days 0-2, no play-offs. placements: 0-7 winners of
//      groups A-H, 8-15 runners-up, 16-23 thirds, 24-31 fourths; the top sixteen enter the
//      main event at calendar index unlockEvent.
//
// A tournament is a shared record of the calendar and is identified everywhere by its calendar
// index. The drawing and the day queries are in Tournament.cpp; recording results, the payout
// and the MVP in TournamentResults.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "competitions/MatchSetting.h"
#include "competitions/TeamGroup.h"
#include "core/Enums.h"
#include "core/Stat.h"

namespace quillor {

class MatchRecords;
class Players;
class Team;
struct CompetitionContext;
struct MatchOutcome;

class Tournament {
public:
    // The calendar's entry: state 0, not drawn. The short form is the loaded record's start.
    Tournament(std::string title, std::string type, uint8_t tier, int32_t prizePool, int32_t day,
               uint8_t btype, std::string logo, bool isMajor, uint8_t majorPoints, uint8_t open,
               int32_t unlockEvent);
    explicit Tournament(uint8_t state);

    static constexpr uint8_t kMainEvent = 0;
    static constexpr uint8_t kQualifier = 1;
    // GetGroup's answer for a team that plays in no group.
    static constexpr uint8_t kNoGroup = 228;

    std::string title;
    std::string type;           // "Major", "T1 LAN", "T2 LAN", "Online" or "Major Qual"
    int32_t day = 0;            // start day
    int32_t prizePool = 0;
    int32_t indexerStart = 0;   // the match counter when the field was drawn
    std::string logo;           // key of the logo picture; empty when there is none
    std::vector<TeamGroup> groups;                   // empty until drawn
    std::vector<std::shared_ptr<Team>> placements;   // empty until drawn; slots may be empty
    std::vector<MatchSetting> quarterFinals;         // main event only
    std::vector<MatchSetting> semiFinals;
    MatchSetting final;                              // the empty record for a qualifier
    uint8_t state = 0;          // 0 not started, 1 under way, 2 finished
    uint8_t tier = 0;           // 0 Major level ... 3 online
    uint8_t btype = 0;
    uint8_t open = 0;           // 1 open for registration, 0 invitation only
    uint8_t majorPoints = 0;    // paid by placement when the event ends
    int32_t unlockEvent = -1;   // a qualifier's main event; -1 otherwise
    bool isCalled = false;      // the field is drawn and scheduled
    bool isMajor = false;

    // Drawing the field. The automatic draw takes teams from the world-ranking bands of the
    // format and tier (a Major: the sixteen teams with the most major points) and, when
    // isPlaying, makes sure regTeam plays: kept where the draw put it, else put into slot 3 of
    // the last group. Every team of the field then names this event as its current one. The
    // second form builds a main event from a finished qualifier's standings (at least sixteen
    // teams: group winners A-H, then runners-up A-H) and leaves currentTournament alone.
    void GenerateTournament(CompetitionContext& context, bool isPlaying,
                            const std::shared_ptr<Team>& regTeam, uint8_t type, uint8_t tier);
    void GenerateTournament(CompetitionContext& context,
                            const std::vector<std::shared_ptr<Team>>& teams, uint8_t type,
                            uint8_t tier);
    // The schedule of the drawn groups, and for a main event the (still empty) play-offs.
    void GenerateMatches();

    // Today's matches, for the day advance and the next-match text. The team query looks on
    // `onDay` (today when 0) and names teams by teamName; the play-offs count only once their
    // pairings are complete. Queries on an undrawn tournament find nothing.
    bool AreThereAnyMatches() const;
    std::vector<MatchSetting> GetMatchesIfThereAreAny() const;
    MatchSetting AreThereAnyMatches(const Team& team, int32_t onDay) const;
    uint8_t GetGroup(const std::string& teamName) const;
    const std::vector<std::shared_ptr<Team>>& GetTeams() const { return placements; }
    void SetTeams(std::vector<std::shared_ptr<Team>> teams) { placements = std::move(teams); }
    uint8_t EventState() const { return state; }

    // Results. Each played match is reported once, with its teams as scheduled: group points,
    // standings and seeding when a group completes, the bracket, placements, and at the end
    // the payout, the MVP and the champion's message. The round lists, the veto and the format
    // are accepted for the caller's convenience and not used.
    void SendResult(CompetitionContext& context, int32_t matchDay, uint8_t winner,
                    const std::vector<uint8_t>& maproundst1,
                    const std::vector<uint8_t>& maproundst2, const std::vector<uint8_t>& pickbans,
                    const Team* team1, const Team* team2, MatchType matchType);
    void SendResult(CompetitionContext& context, const MatchOutcome& outcome);

    // Players ranked by rating over the days since the start, best first (equal ratings keep
    // list order). GetMVP: the quarter-finalists, with the finishers' ratings raised (champion
    // × 1.25, runner-up × 1.1875, semi-final losers × 1.0625); empty for a qualifier. GetStats:
    // every group team's players until the quarter-finals are set, then the quarter-finalists'
    // without the raise. Both refresh the shown figures of the players they sum.
    std::vector<Stat> GetMVP(const MatchRecords& records) const;
    std::vector<Stat> GetStats(const Players& pool, const MatchRecords& records) const;

private:
    // Recording a result: the group stage, then the three play-off rounds.
    bool GroupResult(CompetitionContext& context, int32_t matchDay, uint8_t winner,
                     const Team* team1, const Team* team2);
    void GroupComplete(CompetitionContext& context, std::size_t groupIndex);
    void QualifierComplete(CompetitionContext& context);
    bool BracketResult(const CompetitionContext& context, std::vector<MatchSetting>& round,
                       int32_t matchDay, uint8_t winner, const Team* team1, const Team* team2,
                       bool toFinal);
    void FinalResult(CompetitionContext& context, uint8_t winner, const Team* team1,
                     const Team* team2);
    // The payout when the final has been played, then the MVP and the champion's message.
    void Payout(CompetitionContext& context);

    // The quarter-finalists' statistics in bracket order, with or without the finishers' raise.
    std::vector<Stat> QuarterFinalistStats(const MatchRecords& records, bool raise) const;
    int32_t CalendarIndex(const CompetitionContext& context) const;
};

}  // namespace quillor
