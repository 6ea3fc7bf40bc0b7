// Plays skipped matches between computer-run teams of the shipped world (computer veto, every
// map, the hand-over) and times them per match. The match record goes to a store stand-in that
// only hands out record numbers: what is measured is the match engine, and storing a record is
// the records benchmark's subject (file writes would dwarf the simulation here).
//
// As the floor it draws, from the same source and through the same interface, as many whole
// numbers and reals as the matches drew. The ratio is match time over draw time: how much the
// engine costs beyond the randomness it cannot do without.

#include "MatchBench.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Teams.h"
#include "core/WorldData.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "platform/Scheduler.h"
#include "platform/SeededRandom.h"

namespace quillor::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The match's source, counting the calls of each form.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(uint64_t seed) : source_(seed) {}
    int32_t Int(int32_t lo, int32_t hiExcluded) override {
        ++ints;
        return source_.Int(lo, hiExcluded);
    }
    float Real(float lo, float hi) override {
        ++reals;
        return source_.Real(lo, hi);
    }
    uint64_t ints = 0;
    uint64_t reals = 0;

private:
    SeededRandom source_;
};

class SilentHost final : public MatchHost {
public:
    void AdaptiveDifficultyChange(bool) override {}
    void SendResult(int32_t, const MatchOutcome& outcome) override { lastWinner = outcome.winner; }
    std::string TournamentTitle(int32_t) const override { return {}; }
    void PublishHeadline(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
    uint8_t lastWinner = 0;
};

struct RoundTimes {
    double matchSeconds = 0;
    double drawSeconds = 0;
    uint64_t draws = 0;
};

// Draws `ints` whole numbers and `reals` reals through the interface the match uses. It must
// stay opaque to the optimiser: seen from the caller, the source is a CountingRandom, and a
// specialised copy would call the generator directly, skipping the virtual call every draw of
// the match pays. noipa keeps both the call and the source unknown here.
[[gnu::noipa]] double DrawFloor(RandomSource& random, uint64_t ints, uint64_t reals) {
    int64_t sink = 0;
    float realSink = 0;
    const auto t0 = Clock::now();
    for (uint64_t k = 0; k < ints; ++k) sink += random.Int(0, 100);
    for (uint64_t k = 0; k < reals; ++k) realSink += random.Real(0.25f, 2.0f);
    const auto t1 = Clock::now();
    if (sink < 0 || realSink < 0) std::cerr << "";  // keeps the draws from being dropped
    return std::chrono::duration<double>(t1 - t0).count();
}

RoundTimes OneRound(const WorldData& world, MatchType type, int matches, uint64_t seed) {
    // A fresh world each round, so that every round plays the same matches.
    Teams registry = Teams::FromWorldData(world);
    SeededRandom setUp(1);
    registry.SetUp(setUp);
    std::vector<std::shared_ptr<Team>> playable;
    for (std::size_t t = 1; t < registry.teams.size(); ++t) {
        if (registry.teams[t]->players.size() >= 5) playable.push_back(registry.teams[t]);
    }
    SeededRandom pairing(seed + 1);
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    const auto count = static_cast<int32_t>(playable.size());
    for (int m = 0; m < matches; ++m) {
        const int32_t a = pairing.Int(0, count);
        int32_t b = a;
        while (b == a) b = pairing.Int(0, count);
        pairs.emplace_back(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    }

    CountingRandom random(seed);
    Scheduler scheduler;
    SilentHost host;
    int32_t next = 0;
    const Match::RecordStore store = [&next](const MatchRecord&) { return next++; };
    int unfinished = 0;

    const auto t0 = Clock::now();
    for (const auto& [a, b] : pairs) {
        Match match(random, scheduler, store, host, nullptr);
        match.team1 = playable[a];
        match.team2 = playable[b];
        match.type = type;
        match.registry = &registry;
        match.StartPick(1, 0);
        match.VetoCPU();
        match.SimulateMatch(true);
        unfinished += match.matchGoing ? 1 : 0;
    }
    const auto t1 = Clock::now();
    if (unfinished != 0 || next != matches) std::cerr << "match bench: matches did not finish\n";

    RoundTimes times;
    times.matchSeconds = std::chrono::duration<double>(t1 - t0).count();
    times.draws = random.ints + random.reals;
    CountingRandom floorSource(seed);
    times.drawSeconds = DrawFloor(floorSource, random.ints, random.reals);
    return times;
}

}  // namespace

int RunMatchBench(const MatchOptions& options) {
    const WorldDataResult loaded = LoadWorldData();
    if (!loaded) {
        std::cerr << loaded.error << '\n';
        return 1;
    }
    MatchType type = MatchType::BO3;
    if (options.type == "bo1") type = MatchType::BO1;
    if (options.type == "bo5") type = MatchType::BO5;

    RoundTimes best{std::numeric_limits<double>::infinity(),
                    std::numeric_limits<double>::infinity(), 0};
    for (int round = 0; round < options.rounds; ++round) {
        const RoundTimes t = OneRound(*loaded.data, type, options.matches, 7);
        best.matchSeconds = std::min(best.matchSeconds, t.matchSeconds);
        best.drawSeconds = std::min(best.drawSeconds, t.drawSeconds);
        best.draws = t.draws;
    }

    const double perSecond = options.matches / best.matchSeconds;
    const double drawsPerMatch = static_cast<double>(best.draws) / options.matches;
    const double ratio = best.matchSeconds / best.drawSeconds;
    if (options.json) {
        std::cout << nlohmann::json{{"matches_per_s", perSecond},
                                    {"draws_per_match", drawsPerMatch},
                                    {"ratio", ratio}}
                         .dump()
                  << '\n';
    } else {
        std::cout << "skipped " << options.type << " matches: " << perSecond << " per second, "
                  << drawsPerMatch << " draws each; " << ratio
                  << " times the time of the draws alone\n";
    }
    return 0;
}

}  // namespace quillor::bench
