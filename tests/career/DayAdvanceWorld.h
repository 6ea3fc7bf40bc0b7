#pragma once
// The world a day advance runs on in the career tests: the shipped teams with their rosters, a
// calendar, a match store in the test's data folder, and a host that hands every result to its
// tournament (as the controller does) and keeps a line per handed-over match.

#include <memory>
#include <string>
#include <vector>

#include "career/DayAdvance.h"
#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/MessageSink.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "match/MatchHost.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "support/GameFixture.h"

namespace quillor::test {

class ForwardingHost final : public MatchHost {
public:
    struct Played {
        int32_t tournament;
        MatchOutcome outcome;
    };

    explicit ForwardingHost(CompetitionContext& context) : context_(context) {}

    void AdaptiveDifficultyChange(bool) override {}
    void SendResult(int32_t tournament, const MatchOutcome& outcome) override {
        played.push_back({tournament, outcome});
        context_.events.SendResult(context_, tournament, outcome);
    }
    std::string TournamentTitle(int32_t tournament) const override {
        const auto entry = context_.events.At(tournament);
        return entry ? entry->title : std::string();
    }
    void PublishHeadline(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}

    std::vector<Played> played;

private:
    CompetitionContext& context_;
};

class MessageLog final : public MessageSink {
public:
    void ShowPopUp(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

class DayAdvanceFixture : public GameFixture {
protected:
    DayAdvanceFixture() {
        teams.SetUp(*platform.random);
        EXPECT_TRUE(store.ResetIndex().Ok());
    }
    void TearDown() override {
        advance.reset();
        GameFixture::TearDown();
    }

    // Presses next-day and runs frames until the run has ended.
    bool NextDay(int frameBudget = 100000) {
        advance->NextDay();
        return clock.RunUntil([] { return !CareerState::nextDay; }, frameBudget);
    }

    Teams teams = Teams::FromWorldData(ShippedWorld());
    SaveManager files{*platform.settings};
    MatchSave store{*platform.settings, files, *log};
    Events events;
    MessageLog messages;
    CompetitionContext context{teams, events, *platform.random, store, messages};
    ForwardingHost host{context};
    std::unique_ptr<DayAdvance> advance =
        std::make_unique<DayAdvance>(context, platform.scheduler, host, nullptr);
};

}  // namespace quillor::test
