#pragma once
// The veto and match screens on a fresh layout: two teams of five, a match between them, the
// match screen, and the veto screen wired to the router. The game's draws, the radar's among
// them, are scripted per case.

#include <memory>
#include <string>

#include "UiFixture.h"
#include "support/ShippedData.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "persistence/MatchRecord.h"
#include "support/MemoryMatchRecords.h"
#include "support/ScriptedDraws.h"
#include "ui/IconTables.h"
#include "ui/MatchScreen.h"
#include "ui/UiData.h"
#include "ui/VetoScreen.h"

namespace quillor::test {

// A controller that takes a match's results and does nothing with them.
class SilentHost final : public MatchHost {
public:
    void AdaptiveDifficultyChange(bool) override {}
    void SendResult(int32_t, const MatchOutcome&) override {}
    std::string TournamentTitle(int32_t) const override { return {}; }
    void PublishHeadline(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
};

class MatchUiFixture : public UiFixture {
protected:
    MatchUiFixture() {
        match.team1 = MakeTeam("Northwind", "nw");
        match.team2 = MakeTeam("Copper Owls", "co");
        myTeam = match.team1;
        veto.RegisterActions(router);
    }

    void TearDown() override {
        veto.StopRoutines();
        UiFixture::TearDown();
    }

    // The tables shipped with the game, loaded once per test program.
    static const IconTables& Icons() {
        static const IconTables tables = IconTables::FromUiData(ShippedUiData());
        return tables;
    }

    // A team of five players named <prefix>1 ... <prefix>5, also added to the pool.
    std::shared_ptr<Team> MakeTeam(const std::string& name, const std::string& prefix) {
        auto team = std::make_shared<Team>();
        team->teamName = name;
        for (int i = 1; i <= 5; ++i) {
            auto player = std::make_shared<Player>();
            player->nickname = prefix + std::to_string(i);
            player->teamName = name;
            player->strength = 70;
            team->players.push_back(player);
            pool.AddPlayer(player);
        }
        return team;
    }

    Player& PlayerOf(const std::shared_ptr<Team>& team, int p) { return *team->players[p]; }

    bool Active(const std::string& name) const { return tree.Get(layout[name])->ActiveSelf(); }

    ScriptedDraws draws;  // the game's random source, the radar's draws included
    SilentHost host;
    MatchScreen matchScreen{layout, Icons(), *draws};
    Match match{*draws, scheduler, [](const MatchRecord&) { return 1; }, host, &matchScreen};
    Players pool;
    MemoryMatchRecords records;
    std::shared_ptr<Team> myTeam;
    VetoScreen veto{layout,      scheduler, screens, Icons(), *draws, matchScreen,
                    [this] { return myTeam; }, pool,    records};
};

}  // namespace quillor::test
