/*
 * Fills a tournament with teams, turns the group slots into dated matches and answers which
 * matches fall on a given day. GenerateTournament puts teams into slots and calls GenerateMatches,
 * which reads those slots through one fixed round-robin table; the automatic draw may then replace
 * a team and its matches before it marks the field. The day queries only read the resulting lists.
 * A team's slot number ties everything together, so teams must be in place before the schedule is
 * made.
 */
#include "competitions/Tournament.h"

#include <algorithm>
#include <array>
#include <utility>

#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "core/CareerState.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "persistence/MatchSave.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

// A band of world-ranking positions (0 = best), both ends included. kToLast stands for N - 2,
// the last real team: the placeholder in the last position is never drawn.
constexpr int kToLast = -1;
struct Band {
    int first;
    int last;
};
using SlotBands = std::array<Band, TeamGroup::kSize>;

// Bands by slot, for main events (tiers 0-3; tier 0 when not a Major) and qualifiers.
constexpr std::array<SlotBands, 4> kMainEventBands{{
    {{{0, 3}, {4, 9}, {10, 17}, {18, 35}}},
    {{{0, 6}, {7, 14}, {15, 23}, {24, 47}}},
    {{{0, 12}, {13, 25}, {26, 39}, {40, kToLast}}},
    {{{12, 31}, {32, kToLast}, {32, kToLast}, {32, kToLast}}},
}};
// A band gives one team to each group without repeats, so it must hold at least eight positions
// here and four for a main event. Equal bands in a row share their positions: the last row takes
// 24 different teams from position 32 onwards.
constexpr std::array<SlotBands, 4> kQualifierBands{{
    {{{0, 9}, {10, 19}, {20, 29}, {30, 49}}},
    {{{0, 13}, {14, 25}, {26, 39}, {40, 54}}},
    {{{5, 17}, {18, 39}, {40, kToLast}, {40, kToLast}}},
    {{{12, 31}, {32, kToLast}, {32, kToLast}, {32, kToLast}}},
}};

// The round robin of one group by slot: (team1, team2, day offset) of matches 1-6.
struct Pairing {
    int team1;
    int team2;
    int dayOffset;
};
// Each slot plays once a day and meets the three others once. Slot 3, for example, plays slot 0 on
// the first day, slot 1 on the second and slot 2 on the third.
constexpr std::array<Pairing, TeamGroup::kMatches> kRoundRobin{{
    {0, 3, 0}, {1, 2, 0}, {3, 1, 1}, {0, 2, 1}, {1, 0, 2}, {2, 3, 2},
}};

MatchSetting Scheduled(std::shared_ptr<Team> team1, std::shared_ptr<Team> team2, MatchType type,
                       int32_t day) {
    MatchSetting match;
    match.team1 = std::move(team1);
    match.team2 = std::move(team2);
    match.type = type;
    match.day = day;
    return match;
}

// Compares names, not objects; an empty slot matches no name.
bool Named(const std::shared_ptr<Team>& team, const std::string& name) {
    return team && team->teamName == name;
}

}  // namespace

Tournament::Tournament(std::string newTitle, std::string newType, uint8_t newTier,
                       int32_t newPrizePool, int32_t startDay, uint8_t newBtype,
                       std::string newLogo, bool newIsMajor, uint8_t newMajorPoints,
                       uint8_t newOpen, int32_t newUnlockEvent)
    : title(std::move(newTitle)),
      type(std::move(newType)),
      day(startDay),
      prizePool(newPrizePool),
      logo(std::move(newLogo)),
      tier(newTier),
      btype(newBtype),
      open(newOpen),
      majorPoints(newMajorPoints),
      unlockEvent(newUnlockEvent),
      isMajor(newIsMajor) {}

// Everything except the state keeps its default until LoadTournament fills it in.
Tournament::Tournament(uint8_t loadedState) : state(loadedState) {}

int32_t Tournament::CalendarIndex(const CompetitionContext& context) const {
    return context.events.GetTournamentIndex(*this);
}

// --- drawing the field ----------------------------------------------------------------------

void Tournament::GenerateTournament(CompetitionContext& context, bool isPlaying,
                                    const std::shared_ptr<Team>& regTeam, uint8_t drawType,
                                    uint8_t drawTier) {
    indexerStart = context.store.GetIndex();
    btype = drawType;
    tier = drawTier;
    const int32_t index = CalendarIndex(context);
    std::vector<int> used;

    const bool qualifier = btype == kQualifier;
    const int groupCount = qualifier ? 8 : 4;
    placements.assign(static_cast<std::size_t>(groupCount * TeamGroup::kSize), nullptr);
    groups.assign(static_cast<std::size_t>(groupCount), TeamGroup::Empty());

    // With 60 teams this is 58; position 59 holds the placeholder.
    const int lastReal = static_cast<int>(context.teams.teams.size()) - 2;
    // Tiers above 3 use the last row.
    const SlotBands& bands =
        (qualifier ? kQualifierBands : kMainEventBands)[std::min<int>(tier, 3)];
    const bool major = tier == 0 && isMajor;
    const std::array<std::string, 16> majorTeams =
        major ? context.teams.GetMajorTeams() : std::array<std::string, 16>{};
    for (int g = 0; g < groupCount; ++g) {
        TeamGroup& group = groups[static_cast<std::size_t>(g)];
        for (int slot = 0; slot < TeamGroup::kSize; ++slot) {
            if (major) {
                // Deals the list out across the groups, one slot at a time: group A gets entries
                // 0, 4, 8 and 12, group B gets 1, 5, 9 and 13.
                group.teams[static_cast<std::size_t>(slot)] =
                    context.teams.GetTeam(majorTeams[static_cast<std::size_t>(g + 4 * slot)]);
                continue;
            }
            const Band band = bands[static_cast<std::size_t>(slot)];
            const int last = band.last == kToLast ? lastReal : band.last;
            int position = 0;
            // Draws again until the position is new. This ends only while the band still has an
            // unused position. The upper bound of Int is exclusive, hence last + 1.
            do {
                position = context.random.Int(band.first, last + 1);
            } while (std::find(used.begin(), used.end(), position) != used.end());
            used.push_back(position);
            group.teams[static_cast<std::size_t>(slot)] = context.teams.GetTeamPlacement(position);
        }
    }

    // Must come before the replacement below, which overwrites matches by index and so needs all
    // six to exist.
    GenerateMatches();

    if (isPlaying && regTeam) {
        bool inField = false;
        for (const TeamGroup& group : groups) {
            for (const auto& team : group.teams) inField = inField || team == regTeam;
        }
        if (!inField) {
            TeamGroup& last = groups.back();
            last.teams[3] = regTeam;
            // Matches 1, 3 and 6 are the ones of slot 3.
            for (const std::size_t m : {std::size_t{0}, std::size_t{2}, std::size_t{5}}) {
                const Pairing pairing = kRoundRobin[m];
                // The matches hold their own team pointers, so changing the slot alone would leave
                // the replaced team in the schedule.
                last.matches[m] = Scheduled(last.teams[static_cast<std::size_t>(pairing.team1)],
                                            last.teams[static_cast<std::size_t>(pairing.team2)],
                                            MatchType::BO3, day + pairing.dayOffset);
            }
        }
    }

    // Runs after the replacement, so a team that lost its slot is not marked as playing here. The
    // mark goes on the team that the registry finds under the name; a name it does not find is
    // passed over.
    for (const TeamGroup& group : groups) {
        for (const auto& team : group.teams) {
            if (!team) continue;
            if (const auto registered = context.teams.GetTeam(team->teamName)) {
                registered->currentTournament = index;
            }
        }
    }
    isCalled = true;
}

void Tournament::GenerateTournament(CompetitionContext& context,
                                    const std::vector<std::shared_ptr<Team>>& teams,
                                    uint8_t drawType, uint8_t drawTier) {
    indexerStart = context.store.GetIndex();
    btype = drawType;
    tier = drawTier;
    if (btype == kMainEvent) {
        placements.assign(16, nullptr);
        groups.assign(4, TeamGroup::Empty());
        for (std::size_t i = 0; i < 4; ++i) {
            // Pairs strong seeds with weak ones: the four groups get entries 0, 7, 11, 12, then 1,
            // 6, 10, 13, then 2, 5, 9, 14, then 3, 4, 8, 15. With a qualifier's standings, the
            // first group holds the winners of A and H and the runners-up of D and E, and in none
            // of the four does a group winner meet the runner-up of its own qualifier group.
            groups[i].teams = {teams[i], teams[7 - i], teams[11 - i], teams[12 + i]};
        }
        GenerateMatches();
    }
    isCalled = true;
}

void Tournament::GenerateMatches() {
    const int32_t d = day;
    for (TeamGroup& group : groups) {
        // The groups are scheduled together, so one that already has matches stands for all. This
        // leaves the loop but not the method: missing play-off rounds are still added below.
        if (!group.matches.empty()) break;
        for (const Pairing& pairing : kRoundRobin) {
            group.matches.push_back(Scheduled(group.teams[static_cast<std::size_t>(pairing.team1)],
                                              group.teams[static_cast<std::size_t>(pairing.team2)],
                                              MatchType::BO3, d + pairing.dayOffset));
        }
    }
    if (btype != kMainEvent) return;
    if (quarterFinals.empty()) {
        // For a start on day 10 the quarter-finals fall on 13, 13, 14 and 14, the semi-finals on
        // 15 and the final on 16.
        for (const int offset : {3, 3, 4, 4}) {
            quarterFinals.push_back(Scheduled(nullptr, nullptr, MatchType::BO3, d + offset));
        }
    }
    if (semiFinals.empty()) {
        for (int s = 0; s < 2; ++s) {
            semiFinals.push_back(Scheduled(nullptr, nullptr, MatchType::BO3, d + 5));
        }
    }
    // Unlike the two rounds above, the final is replaced on every call, even when its teams are
    // known. A caller that must keep it has to save and restore it, as LoadTournament does.
    final = Scheduled(nullptr, nullptr, MatchType::BO5, d + 6);
}

// --- the day's matches ----------------------------------------------------------------------

bool Tournament::AreThereAnyMatches() const { return !GetMatchesIfThereAreAny().empty(); }

std::vector<MatchSetting> Tournament::GetMatchesIfThereAreAny() const {
    const int32_t today = CareerState::day;
    std::vector<MatchSetting> matches;
    auto take = [&](const MatchSetting& match) {
        // Only the day is checked, so a play-off match whose teams are still unknown is listed
        // too.
        if (match.day == today) matches.push_back(match);
    };
    for (const TeamGroup& group : groups) {
        for (const MatchSetting& match : group.matches) take(match);
    }
    for (const MatchSetting& match : quarterFinals) take(match);
    for (const MatchSetting& match : semiFinals) take(match);
    // A qualifier's empty final has day 0 and would otherwise be listed on day 0.
    if (!final.IsEmpty()) take(final);
    return matches;
}

MatchSetting Tournament::AreThereAnyMatches(const Team& team, int32_t onDay) const {
    const int32_t when = onDay == 0 ? CareerState::day : onDay;
    const std::string& name = team.teamName;
    auto plays = [&](const MatchSetting& match) {
        return match.day == when && (Named(match.team1, name) || Named(match.team2, name));
    };
    for (const TeamGroup& group : groups) {
        for (const MatchSetting& match : group.matches) {
            if (plays(match)) return match;
        }
    }
    // The second team of the first quarter-final stands for the whole round: while it is null, the
    // round is passed over. The semi-finals are judged by the second team of their second match,
    // hence the size check there.
    if (!quarterFinals.empty() && quarterFinals[0].team2) {
        for (const MatchSetting& match : quarterFinals) {
            if (plays(match)) return match;
        }
    }
    if (semiFinals.size() > 1 && semiFinals[1].team2) {
        for (const MatchSetting& match : semiFinals) {
            if (plays(match)) return match;
        }
    }
    if (final.team2 && plays(final)) return final;
    // Callers recognise "no match" by IsEmpty.
    return MatchSetting{};
}

uint8_t Tournament::GetGroup(const std::string& teamName) const {
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const auto& team : groups[g].teams) {
            if (Named(team, teamName)) return static_cast<uint8_t>(g);
        }
    }
    return kNoGroup;
}

}  // namespace quillor
