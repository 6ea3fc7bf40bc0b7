#pragma once
// A small world for the competition tests: a registry of ranked teams "T1" ... "Tn" (T1 best,
// the placeholder last), an empty calendar, a seeded random source, a match store on a memory
// settings store and a temporary save folder, and a sink that keeps every message shown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/MessageSink.h"
#include "competitions/Tournament.h"
#include "core/CareerState.h"
#include "core/TinyWorld.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SeededRandom.h"
#include "support/TempFolder.h"

namespace quillor::test {

class RecordingSink final : public MessageSink {
public:
    void ShowPopUp(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

struct CompetitionWorld {
    explicit CompetitionWorld(int teamCount = 60) : teams(TinyWorld(teamCount)) {}

    // The same world with another random source (a scripted one).
    CompetitionContext With(RandomSource& source) {
        return CompetitionContext{teams, events, source, store, messages};
    }
    std::shared_ptr<Team> Named(const std::string& name) const { return teams.GetTeam(name); }

    MemorySettingsStore settings;
    SaveManager files{settings};
    MemoryLog log;
    MatchSave store{settings, files, log};
    Teams teams;
    Events events;
    SeededRandom random{7};
    RecordingSink messages;
    CompetitionContext context{teams, events, random, store, messages};
};

// Puts the career values back before and after each case; Events::events must be clear after.
class CompetitionTest : public ::testing::Test {
protected:
    CompetitionTest() { CareerState::ResetCareerState(); }
    ~CompetitionTest() override {
        CareerState::ResetCareerState();
    }
};

// A calendar entry of the given format and tier starting on `day`, put into the calendar.
inline std::shared_ptr<Tournament> AddEvent(Events& events, uint8_t btype, uint8_t tier,
                                            int32_t day, int32_t prizePool = 100000,
                                            uint8_t majorPoints = 0, bool isMajor = false,
                                            int32_t unlockEvent = -1) {
    auto tournament = std::make_shared<Tournament>("Cup", "Online", tier, prizePool, day, btype,
                                                   "", isMajor, majorPoints, 0, unlockEvent);
    events.tournamentList1.push_back(tournament);
    return tournament;
}

// Chooses the result code of a scheduled match.
using ResultChooser = std::function<uint8_t(const MatchSetting&)>;

// team1 wins every match in the fewest maps.
inline uint8_t FirstTeamWins(const MatchSetting& match) {
    return static_cast<uint8_t>(static_cast<int>(match.type) + 1);
}

// Plays every match of the tournament scheduled on `day` (which becomes today), in the day
// advance's order, and reports each result as the match driver would.
inline void PlayDay(CompetitionContext& context, Tournament& tournament, int32_t day,
                    const ResultChooser& choose) {
    CareerState::day = day;
    for (const MatchSetting& match : tournament.GetMatchesIfThereAreAny()) {
        if (!match.team1 || !match.team2) continue;
        tournament.SendResult(context, match.day, choose(match), {}, {}, {}, match.team1.get(),
                              match.team2.get(), match.type);
    }
}

// Plays a drawn tournament's seven days (a qualifier's three) from its start day.
inline void PlayToTheEnd(CompetitionContext& context, Tournament& tournament,
                         const ResultChooser& choose) {
    const int days = tournament.btype == Tournament::kMainEvent ? 7 : 3;
    for (int d = 0; d < days; ++d) PlayDay(context, tournament, tournament.day + d, choose);
}

}  // namespace quillor::test
