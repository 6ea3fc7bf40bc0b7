// Recording results: group tables, seeding, the bracket, placements, the payout when an event
// ends (money, ranking points, trophies, roster pressure, major points), the MVP and the
// champion's message, and the completion of a qualifier that feeds its main event.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/MessageSink.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "match/MatchHost.h"
#include "persistence/MatchSave.h"

namespace quillor {

namespace {

// World-ranking points of a champion, by tier.
constexpr std::array<int, 4> kRankingPoints{768, 464, 228, 101};

// The payout of a main event by placement slot: share of the prize pool, share of the ranking
// points, roster pressure at a Major and elsewhere, share of the event's major points.
struct SlotPayout {
    float money;
    float points;
    uint8_t pressureMajor;
    uint8_t pressureOther;
    float major;
};
constexpr SlotPayout kChampion{0.5f, 1.0f, 0, 0, 1.0f};
constexpr SlotPayout kRunnerUp{0.15f, 0.5f, 2, 0, 0.6825f};
constexpr SlotPayout kSemiFinal{0.07f, 0.25f, 4, 0, 0.4375f};
constexpr SlotPayout kQuarterFinal{0.0325f, 0.125f, 8, 5, 0.25f};
constexpr SlotPayout kGroupThird{0.01f, 0.0625f, 14, 10, 0.125f};
constexpr SlotPayout kGroupFourth{0.01f, 0.0625f, 20, 16, 0.0f};
constexpr std::array<SlotPayout, 16> kPayout{
    kChampion,     kRunnerUp,     kSemiFinal,    kSemiFinal,    kQuarterFinal, kQuarterFinal,
    kQuarterFinal, kQuarterFinal, kGroupThird,   kGroupThird,   kGroupThird,   kGroupThird,
    kGroupFourth,  kGroupFourth,  kGroupFourth,  kGroupFourth};

// Qualifier completion: group winners and runners-up are paid, the bottom half is unhappier.
constexpr float kQualifierWinnerShare = 0.075f;
constexpr float kQualifierRunnerUpShare = 0.05f;
constexpr int kQualifierPressure = 25;
constexpr int kQualifierPressureCap = 200;

// Rating raise of the finishers for the MVP.
constexpr float kChampionRaise = 1.25f;
constexpr float kRunnerUpRaise = 1.1875f;
constexpr float kSemiFinalRaise = 1.0625f;
constexpr std::size_t kEvpCount = 9;  // MVP list entries 2-10

// A share of a whole amount, in single precision, truncated toward zero.
int32_t Share(int32_t amount, float share) {
    return static_cast<int32_t>(static_cast<float>(amount) * share);
}

int16_t Add16(int16_t value, int32_t amount) { return static_cast<int16_t>(value + amount); }

void SortByRating(std::vector<Stat>& stats) {
    std::stable_sort(stats.begin(), stats.end(),
                     [](const Stat& a, const Stat& b) { return a.rating > b.rating; });
}

// The team object of a reported side: the scheduled match's own, else the registry's.
std::shared_ptr<Team> Resolve(const CompetitionContext& context, const MatchSetting& match,
                              const Team* team) {
    if (match.team1.get() == team) return match.team1;
    if (match.team2.get() == team) return match.team2;
    return team ? context.teams.GetTeam(team->teamName) : nullptr;
}

}  // namespace

// --- recording a result ---------------------------------------------------------------------

void Tournament::SendResult(CompetitionContext& context, const MatchOutcome& outcome) {
    SendResult(context, outcome.day, outcome.winner, outcome.maproundst1, outcome.maproundst2,
               outcome.pickbans, outcome.team1, outcome.team2, outcome.type);
}

void Tournament::SendResult(CompetitionContext& context, int32_t matchDay, uint8_t winner,
                            const std::vector<uint8_t>& /*maproundst1*/,
                            const std::vector<uint8_t>& /*maproundst2*/,
                            const std::vector<uint8_t>& /*pickbans*/, const Team* team1,
                            const Team* team2, MatchType /*matchType*/) {
    state = 1;
    if (GroupResult(context, matchDay, winner, team1, team2)) return;
    if (BracketResult(context, quarterFinals, matchDay, winner, team1, team2, false)) return;
    if (BracketResult(context, semiFinals, matchDay, winner, team1, team2, true)) return;
    if (matchDay == final.day) FinalResult(context, winner, team1, team2);
}

// A group match is the reported one when day and both team objects agree; a result reported
// with the teams the other way round is no group match.
bool Tournament::GroupResult(CompetitionContext& context, int32_t matchDay, uint8_t winner,
                             const Team* team1, const Team* team2) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
        TeamGroup& group = groups[g];
        for (std::size_t m = 0; m < group.matches.size(); ++m) {
            MatchSetting& match = group.matches[m];
            if (match.day != matchDay || match.team1.get() != team1 || match.team2.get() != team2) {
                continue;
            }
            match.winner = winner;
            const Team* won = winner <= 5 ? team1 : team2;
            for (std::size_t slot = 0; slot < group.teams.size(); ++slot) {
                if (group.teams[slot] && won && group.teams[slot]->teamName == won->teamName) {
                    group.points[slot] = static_cast<uint8_t>(group.points[slot] + 3);
                    break;
                }
            }
            if (m + 1 == TeamGroup::kMatches) GroupComplete(context, g);
            return true;
        }
    }
    return false;
}

// The final standings of a group: points, highest first; equal points keep slot order.
void Tournament::GroupComplete(CompetitionContext& context, std::size_t groupIndex) {
    TeamGroup& group = groups[groupIndex];
    std::vector<std::shared_ptr<Team>> order;
    for (std::size_t slot = 0; slot < group.teams.size(); ++slot) {
        group.teams[slot]->forSort = group.points[slot];
        order.push_back(group.teams[slot]);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a->forSort > b->forSort; });

    const std::size_t k = groupIndex;
    if (btype == kMainEvent) {
        // Quarter-finals A1-D2, B1-C2, C1-B2, D1-A2.
        quarterFinals[k].team1 = order[0];
        quarterFinals[3 - k].team2 = order[1];
        placements[8 + k] = order[2];
        placements[12 + k] = order[3];
        return;
    }
    for (std::size_t rank = 0; rank < 4; ++rank) {
        const std::shared_ptr<Team> registered = context.teams.GetTeam(order[rank]->teamName);
        placements[8 * rank + k] = registered ? registered : order[rank];
    }
    if (unlockEvent != -1 && placements[7]) QualifierComplete(context);
}

// The last group of a qualifier is done: the top sixteen enter the main event, which is drawn
// from them; group winners and runners-up are paid; the bottom sixteen want changes.
void Tournament::QualifierComplete(CompetitionContext& context) {
    state = 2;
    for (std::size_t slot = 0; slot < 16; ++slot) {
        if (placements[slot]) placements[slot]->currentTournament = unlockEvent;
    }
    for (std::size_t slot = 16; slot < 32; ++slot) {
        if (!placements[slot]) continue;
        Team& team = *placements[slot];
        team.wantsChanges = static_cast<uint8_t>(
            std::min(team.wantsChanges + kQualifierPressure, kQualifierPressureCap));
    }
    if (const auto mainEvent = context.events.At(unlockEvent)) {
        mainEvent->GenerateTournament(context, placements, mainEvent->btype, mainEvent->tier);
    }
    for (std::size_t slot = 0; slot < 16; ++slot) {
        if (!placements[slot]) continue;
        const float share = slot < 8 ? kQualifierWinnerShare : kQualifierRunnerUpShare;
        placements[slot]->Credit(Share(prizePool, share));
    }
}

// A quarter- or semi-final is the reported one when its day and its team1 agree. The winner
// moves on into the next round's first free side; the loser's place is 4 + l (quarter-finals)
// or 2 + l (semi-finals) for the winner's match l.
bool Tournament::BracketResult(const CompetitionContext& context,
                               std::vector<MatchSetting>& round, int32_t matchDay, uint8_t winner,
                               const Team* team1, const Team* team2, bool toFinal) {
    for (MatchSetting& match : round) {
        if (match.day != matchDay || match.team1.get() != team1) continue;
        match.winner = winner;
        const bool firstWon = winner <= 5;
        const std::shared_ptr<Team> won = Resolve(context, match, firstWon ? team1 : team2);
        const std::shared_ptr<Team> lost = Resolve(context, match, firstWon ? team2 : team1);
        std::size_t l = 0;
        for (std::size_t i = 0; i < round.size(); ++i) {
            const std::shared_ptr<Team>& side = firstWon ? round[i].team1 : round[i].team2;
            if (side && won && side->teamName == won->teamName) {
                l = i;
                break;
            }
        }
        MatchSetting& next = toFinal ? final : semiFinals[l / 2];
        if (!next.team1) {
            next.team1 = won;
        } else {
            next.team2 = won;
        }
        if (btype == kMainEvent) placements[(toFinal ? 2 : 4) + l] = lost;
        return true;
    }
    return false;
}

void Tournament::FinalResult(CompetitionContext& context, uint8_t winner, const Team* team1,
                             const Team* team2) {
    final.winner = winner;
    if (btype == kMainEvent) {
        const bool firstWon = winner <= 5;
        placements[0] = Resolve(context, final, firstWon ? team1 : team2);
        placements[1] = Resolve(context, final, firstWon ? team2 : team1);
        Payout(context);
    }
    state = 2;
}

// --- the payout -----------------------------------------------------------------------------

void Tournament::Payout(CompetitionContext& context) {
    const int rankingPoints = kRankingPoints[std::min<std::size_t>(tier, 3)];
    const std::size_t slots = std::min(placements.size(), kPayout.size());
    for (std::size_t slot = 0; slot < slots; ++slot) {
        if (!placements[slot]) continue;
        Team& team = *placements[slot];
        team.Credit(Share(prizePool, kPayout[slot].money));
        team.points = Add16(team.points, Share(rankingPoints, kPayout[slot].points));
        if (slot <= 3) team.AddPlace(slot == 3 ? 3 : static_cast<int>(slot) + 1);
    }

    // A Major opens the next qualifying cycle: its own major points are the first of it.
    if (isMajor) context.teams.ResetMajorPoints();
    for (std::size_t slot = 0; slot < slots; ++slot) {
        if (!placements[slot]) continue;
        Team& team = *placements[slot];
        const uint8_t pressure =
            isMajor ? kPayout[slot].pressureMajor : kPayout[slot].pressureOther;
        team.wantsChanges = static_cast<uint8_t>(team.wantsChanges + pressure);
    }
    if (majorPoints != 0) {
        for (std::size_t slot = 0; slot < slots; ++slot) {
            if (!placements[slot]) continue;
            Team& team = *placements[slot];
            team.majorPoints = Add16(team.majorPoints, Share(majorPoints, kPayout[slot].major));
        }
    }

    const std::vector<Stat> mvp = GetMVP(context.store);
    const std::string mvpName = mvp.empty() ? std::string() : mvp.front().nickname;
    if (!mvp.empty()) {
        const std::size_t evpEnd = std::min(mvp.size(), 1 + kEvpCount);
        for (const MatchSetting& match : quarterFinals) {
            for (const auto& team : {match.team1, match.team2}) {
                if (!team) continue;
                for (const auto& player : team->players) {
                    if (player->nickname == mvpName)
                        player->mvp = static_cast<uint8_t>(player->mvp + 1);
                    for (std::size_t e = 1; e < evpEnd; ++e) {
                        if (player->nickname == mvp[e].nickname) {
                            player->evp = static_cast<uint8_t>(player->evp + 1);
                        }
                    }
                }
            }
        }
    }

    const std::string champion = placements[0] ? placements[0]->teamName : std::string();
    Message message;
    message.english = champion + " wins " + title + ", " + mvpName + " earns MVP";
    message.russian = champion + " побеждают в " + title + ", " + mvpName + " получает MVP";
    message.german = champion + " gewinnen " + title + ", " + mvpName + " verdient MVP";
    context.messages.ShowPopUp(message);
}

// --- MVP and statistics ---------------------------------------------------------------------

std::vector<Stat> Tournament::QuarterFinalistStats(const MatchRecords& records, bool raise) const {
    const int period = CareerState::day - day;
    auto raiseOf = [&](const std::shared_ptr<Team>& team) {
        if (!raise || placements.size() < 4) return 1.0f;
        if (team == placements[0]) return kChampionRaise;
        if (team == placements[1]) return kRunnerUpRaise;
        if (team == placements[2] || team == placements[3]) return kSemiFinalRaise;
        return 1.0f;
    };
    std::vector<Stat> stats;
    for (const MatchSetting& match : quarterFinals) {
        for (const auto& team : {match.team1, match.team2}) {
            if (!team) continue;
            const float factor = raiseOf(team);
            for (const auto& player : team->players) {
                Stat line = player->FullStat(period, records);
                line.rating *= factor;
                stats.push_back(std::move(line));
            }
        }
    }
    return stats;
}

std::vector<Stat> Tournament::GetMVP(const MatchRecords& records) const {
    if (btype != kMainEvent) return {};
    std::vector<Stat> stats = QuarterFinalistStats(records, true);
    SortByRating(stats);
    return stats;
}

std::vector<Stat> Tournament::GetStats(const Players& pool, const MatchRecords& records) const {
    std::vector<Stat> stats;
    const bool playOffsSet =
        btype == kMainEvent && quarterFinals.size() == 4 && quarterFinals[3].team1;
    if (playOffsSet) {
        stats = QuarterFinalistStats(records, false);
    } else {
        const int period = CareerState::day - day;
        for (const TeamGroup& group : groups) {
            for (const auto& team : group.teams) {
                if (!team) continue;
                for (const auto& player : team->players) {
                    if (auto line = pool.GetPlayerStats(player->nickname, period, records)) {
                        stats.push_back(std::move(*line));
                    }
                }
            }
        }
    }
    SortByRating(stats);
    return stats;
}

}  // namespace quillor
