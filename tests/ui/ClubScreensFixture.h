#pragma once
// The club's screens on a fresh headless layout: transfers, league and academy over a small
// world (the placeholder and teams T1 ... T20, the user's team T20), with the shipped
// translation table and icons, every action wired.

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "support/ShippedData.h"
#include "club/Academy.h"
#include "club/League.h"
#include "core/PlayerNicknames.h"
#include "core/TinyWorld.h"
#include "platform/SeededRandom.h"
#include "ui/AcademyScreen.h"
#include "ui/IconTables.h"
#include "ui/LabelTranslator.h"
#include "ui/LeagueScreen.h"
#include "ui/TransfersScreen.h"
#include "ui/TranslateObject.h"
#include "ui/UiData.h"

namespace quillor::test {

class ClubScreensFixture : public UiFixture {
protected:
    ClubScreensFixture() {
        TranslateObject::language = Language::English;
        myTeam = registry.teams[20];
        transfers.RegisterActions(router);
        leagueScreen.RegisterActions(router);
        academyScreen.RegisterActions(router);
    }
    ~ClubScreensFixture() override { TranslateObject::language = Language::English; }

    static const UiData& Data() { return ShippedUiData(); }
    static TranslateObject Table() { return ShippedTranslationTable(); }
    static std::vector<std::string> Nicknames() {
        std::vector<std::string> names;
        for (int i = 1; i <= 40; ++i) names.push_back("gen" + std::to_string(i));
        return names;
    }

    // A player of `team` (or free), in the pool and the team's squad.
    std::shared_ptr<Player> Add(Team* team, const std::string& nickname, Role role = Role::Lurk,
                                uint8_t strength = 60, uint8_t age = 26) {
        auto player = MakePlayer(nickname, team ? team->teamName : kFreeTeamName, role, strength, age);
        registry.playersInfo.AddPlayer(player);
        if (team) team->players.push_back(player);
        return player;
    }
    void FillSquad(Team& team, int count, const std::string& prefix) {
        for (int i = static_cast<int>(team.players.size()); i < count; ++i)
            Add(&team, prefix + std::to_string(i));
    }
    // Taps and lets the animations it starts finish.
    void TapAndSettle(const std::string& name) {
        ASSERT_TRUE(driver.Tap(name)) << name;
        Settle();
    }
    bool MessageOpen() const { return driver.ScaleOf("popupWindow").x == 1; }
    bool QuestionOpen() const { return driver.ScaleOf("popupWindowAsk").x == 1; }
    // Answers the open question and closes the message it may leave.
    void Answer(bool yes) {
        TapAndSettle(yes ? "popupAskYes" : "popupAskNo");
    }
    void CloseMessage() { TapAndSettle("popupClose"); }

    TranslateObject table = Table();
    LabelTranslator labels{tree, layout, Data(), table};
    IconTables icons = IconTables::FromUiData(Data());
    Teams registry = TinyWorld(20);
    std::shared_ptr<Team> myTeam;
    League league;
    PlayerNicknames nicknames{Nicknames()};
    SeededRandom random{3};
    TransfersScreen transfers{layout, screens, labels, icons, myTeam, registry, league, nicknames, random};
    LeagueScreen leagueScreen{layout, screens, labels, icons, myTeam, registry, league};
    AcademyScreen academyScreen{layout, screens, labels, icons, myTeam, registry, league, random};
};

}  // namespace quillor::test
