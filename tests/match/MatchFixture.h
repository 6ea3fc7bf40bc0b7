#pragma once
// What the match tests share: two small teams, a host and a match screen that record what they
// are told, a store stand-in, a random source whose draws are fixed by range ("rigged"), and a
// screen that decides each round of a watched match by the players' skills.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "platform/RandomSource.h"
#include "platform/Scheduler.h"
#include "support/WorldFixture.h"

namespace quillor::test {

// The role order of a line-up that has every role.
inline constexpr std::array<Role, 5> kAllRoles{Role::Entry, Role::IGL, Role::Sniper, Role::Support,
                                               Role::Lurk};
// A line-up without an in-game leader: it never buys.
inline constexpr std::array<Role, 5> kNoLeader{Role::Entry, Role::Support, Role::Sniper, Role::Lurk,
                                               Role::Lurk};

// Sets every duel skill of a player.
inline void SetSkills(Player& player, uint8_t skill, uint8_t killing) {
    player.t = player.ct = player.awp = player.rifle = skill;
    player.entring = player.clutching = skill;
    player.killing = killing;
}

// A team of `roles.size()` players named prefix1, prefix2, ...; each speaks his own language
// (so neither sniper counter applies), plays neutrally and has every skill at `skill`.
inline std::shared_ptr<Team> MakeTeam(const std::string& name, const std::string& prefix,
                                      const std::vector<Role>& roles, uint8_t skill = 50) {
    auto team = std::make_shared<Team>();
    team->teamName = name;
    for (std::size_t k = 0; k < roles.size(); ++k) {
        auto player = std::make_shared<Player>();
        player->nickname = prefix + std::to_string(k + 1);
        player->teamName = name;
        player->role = roles[k];
        player->activity = Activity::Neutral;
        player->language = static_cast<Nation>(static_cast<int>(k));
        player->age = 25;
        player->strength = 60;
        SetSkills(*player, skill, skill);
        team->players.push_back(std::move(player));
    }
    team->HasRoles();
    return team;
}
inline std::shared_ptr<Team> MakeTeam(const std::string& name, const std::string& prefix,
                                      const std::array<Role, 5>& roles, uint8_t skill = 50) {
    return MakeTeam(name, prefix, std::vector<Role>(roles.begin(), roles.end()), skill);
}

// Whole numbers at the lowest value of their range unless the case fixes a value for that
// range; line-up positions (0-4) go round 0, 1, 2, 3, 4 so that "draw until a living player"
// ends. Reals at their lowest value. The ranges of the reals asked for are kept.
class RiggedRandom final : public RandomSource {
public:
    RiggedRandom& Fix(int32_t lo, int32_t hiExcluded, int32_t value) {
        fixed_[{lo, hiExcluded}] = value;
        return *this;
    }
    int32_t Int(int32_t lo, int32_t hiExcluded) override {
        EXPECT_LT(lo, hiExcluded) << "an empty range was drawn";
        const auto found = fixed_.find({lo, hiExcluded});
        if (found != fixed_.end()) return found->second;
        if (lo == 0 && hiExcluded == 5) return positionTurn_++ % 5;
        return lo;
    }
    float Real(float lo, float hi) override {
        reals.emplace_back(lo, hi);
        return lo;
    }

    std::vector<std::pair<float, float>> reals;

private:
    std::map<std::pair<int32_t, int32_t>, int32_t> fixed_;
    int32_t positionTurn_ = 0;
};

// One call the match made on the screen, with the frame it came in.
struct ViewCall {
    enum class Kind { SwitchMap, ResetKillFeed, KillFeed, AppearFrag, Refresh };
    Kind kind;
    int64_t frame = 0;
    std::string killer;
    Weapon weapon = Weapon::DefaultPistol;
    std::string victim;
    uint8_t entring = 0;
    // At a refresh: the score and every line-up player's money and weapon (team1's first).
    uint8_t rounds1 = 0;
    uint8_t rounds2 = 0;
    std::array<int32_t, 10> money{};
    std::array<int32_t, 10> weapons{};
};

class RecordingView : public MatchView {
public:
    explicit RecordingView(const Scheduler& scheduler) : scheduler_(scheduler) {}

    void SwitchMap(int) override { Add(ViewCall::Kind::SwitchMap); }
    void ResetKillFeed() override { Add(ViewCall::Kind::ResetKillFeed); }
    void KillFeed(const std::string& killer, Weapon weapon, const std::string& victim) override {
        ViewCall& call = Add(ViewCall::Kind::KillFeed);
        call.killer = killer;
        call.weapon = weapon;
        call.victim = victim;
    }
    void AppearFrag(uint8_t, uint8_t, uint8_t, uint8_t entring) override {
        Add(ViewCall::Kind::AppearFrag).entring = entring;
    }
    void RefreshInterface(const Match& match) override {
        ViewCall& call = Add(ViewCall::Kind::Refresh);
        call.rounds1 = match.team1->mapStat[1];
        call.rounds2 = match.team2->mapStat[1];
        for (std::size_t k = 0; k < 10; ++k) {
            const Team& team = k < 5 ? *match.team1 : *match.team2;
            const Player& player = *team.players[k % 5];
            call.money[k] = player.mapStat[mapstat::kMoney];
            call.weapons[k] = player.mapStat[mapstat::kWeapon];
        }
        if (onRefresh) onRefresh(match);
    }

    int Count(ViewCall::Kind kind) const {
        int n = 0;
        for (const ViewCall& call : calls) n += call.kind == kind ? 1 : 0;
        return n;
    }

    std::vector<ViewCall> calls;
    std::function<void(const Match&)> onRefresh;

private:
    ViewCall& Add(ViewCall::Kind kind) {
        ViewCall call;
        call.kind = kind;
        call.frame = scheduler_.FrameCount();
        calls.push_back(call);
        return calls.back();
    }
    const Scheduler& scheduler_;
};

// Decides each round of a watched match: before round k of map n (counted from the screen's
// calls: a refresh directly followed by clearing the kill feed ends a round) the team named by
// plan[n][k] gets every skill at 200 and the other every skill at 0; '0' gives both teams the
// same skills and no killing, so that under the rigged draws (default pistols, lowest rolls)
// every duel is a trade and the round ends without a winner. Rounds beyond the plan go to
// team1.
class PlannedView final : public RecordingView {
public:
    PlannedView(const Scheduler& scheduler, std::vector<std::string> plan)
        : RecordingView(scheduler), plan_(std::move(plan)) {}

    void SwitchMap(int map) override {
        RecordingView::SwitchMap(map);
        ++mapIndex_;
        roundIndex_ = 0;
    }
    void ResetKillFeed() override {
        if (!calls.empty() && calls.back().kind == ViewCall::Kind::Refresh) ++roundIndex_;
        RecordingView::ResetKillFeed();
    }
    void RefreshInterface(const Match& match) override {
        RecordingView::RefreshInterface(match);
        char decides = '1';
        const auto map = static_cast<std::size_t>(mapIndex_);
        if (mapIndex_ >= 0 && map < plan_.size() && roundIndex_ < plan_[map].size()) {
            decides = plan_[map][roundIndex_];
        }
        for (int k = 0; k < 5; ++k) {
            Player& one = *match.team1->players[k];
            Player& two = *match.team2->players[k];
            if (decides == '0') {
                SetSkills(one, 100, 0);
                SetSkills(two, 100, 0);
            } else {
                SetSkills(one, decides == '1' ? 200 : 0, decides == '1' ? 200 : 0);
                SetSkills(two, decides == '2' ? 200 : 0, decides == '2' ? 200 : 0);
            }
        }
    }

private:
    std::vector<std::string> plan_;
    int mapIndex_ = -1;
    std::size_t roundIndex_ = 0;
};

class RecordingHost final : public MatchHost {
public:
    void AdaptiveDifficultyChange(bool win) override { difficulty.push_back(win); }
    void SendResult(int32_t tournament, const MatchOutcome& outcome) override {
        results.emplace_back(tournament, outcome);
        if (onResult) onResult();
    }
    std::string TournamentTitle(int32_t tournament) const override {
        return "Cup " + std::to_string(tournament);
    }
    void PublishHeadline(const std::string& winnerName, const std::string& loserName,
                         const std::string& title, const std::string& nickname) override {
        headlines.push_back({winnerName, loserName, title, nickname});
    }

    std::vector<bool> difficulty;
    std::vector<std::pair<int32_t, MatchOutcome>> results;
    std::vector<std::array<std::string, 4>> headlines;
    std::function<void()> onResult;
};

class MatchFixture : public WorldFixture {
protected:
    // A match between team1 and team2 drawing from `random`, stored in `records` (record
    // numbers from 40 on), shown on `view` (none by default).
    std::unique_ptr<Match> MakeMatch(RandomSource& random, MatchView* view = nullptr) {
        auto match = std::make_unique<Match>(
            random, platform.scheduler,
            Match::RecordStore([this](const MatchRecord& record) {
                records.push_back(record);
                return static_cast<int32_t>(39 + records.size());
            }),
            host, view);
        match->team1 = team1;
        match->team2 = team2;
        return match;
    }

    // The state of a map under way, as the driver leaves it before a round: the line-ups
    // taken, fresh counters with `money` each, loss counters 1, team1 on `team1Side` (0 T,
    // 1 CT).
    void PrepareMap(Match& match, uint8_t team1Side, int32_t money = 800) {
        match.TakeLineups();
        match.currentMap = 0;
        team1->mapStat = {1, 0, team1Side};
        team2->mapStat = {1, 0, static_cast<uint8_t>(team1Side == 0 ? 1 : 0)};
        for (const auto& team : {team1, team2}) {
            for (int k = 0; k < 5; ++k) {
                auto& counters = team->players[k]->mapStat;
                counters.fill(0);
                counters[mapstat::kMoney] = money;
            }
        }
    }

    // A veto that plays the maps in order: for BO1 map 6, for a series maps 2, 3, ... .
    static void PlainVeto(Match& match) {
        match.StartPick(CareerState::day, 3);
        for (int map = 0; map < kMapCount; ++map) match.PickMap(map);
    }

    // Runs a watched match to its end; game time at `speed` so that waits take few frames.
    void WatchToEnd(Match& match, float speed = 256.0f) {
        platform.scheduler.SetTimeScale(speed);
        match.SimulateMatch(false);
        ASSERT_TRUE(clock.RunUntil([&match] { return !match.matchGoing; }, 2'000'000));
    }

    std::shared_ptr<Team> team1 = MakeTeam("Northwind", "n", kAllRoles);
    std::shared_ptr<Team> team2 = MakeTeam("Saltmarsh", "s", kAllRoles);
    RecordingHost host;
    std::vector<MatchRecord> records;
};

}  // namespace quillor::test
