#pragma once
// The club screens on the headless presentation layer: the shipped translation table bound
// through a label translator, the user's club (five players and two on the bench, all of
// "Club") and a scripted random source. The interface language is English again after each
// case.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "UiFixture.h"
#include "support/ShippedData.h"
#include "core/Player.h"
#include "core/Team.h"
#include "support/ScriptedDraws.h"
#include "ui/IconTables.h"
#include "ui/LabelTranslator.h"
#include "ui/TranslateObject.h"
#include "ui/UiData.h"

namespace quillor::test {

class ClubScreenFixture : public UiFixture {
protected:
    ClubScreenFixture() {
        TranslateObject::language = Language::English;
        table.defaultTexts = Texts().DefaultTexts();
        myTeam->teamName = "Club";
        for (int i = 0; i < 7; ++i) AddPlayer("p" + std::to_string(i));
    }
    ~ClubScreenFixture() override { TranslateObject::language = Language::English; }

    static const UiData& Texts() { return ShippedUiData(); }

    Player& AddPlayer(const std::string& nickname) {
        auto player = std::make_shared<Player>();
        player->nickname = nickname;
        player->teamName = myTeam->teamName;
        player->strength = 60;
        myTeam->players.push_back(player);
        return *player;
    }

    // Taps the yes or the no of the open question and waits until it has closed.
    void Answer(bool yes) {
        ASSERT_TRUE(driver.Tap(yes ? "popupAskYes" : "popupAskNo"));
        Settle();
    }

    // Closes the message with its own button and waits until it has closed.
    void CloseMessage() {
        ASSERT_TRUE(driver.Tap("popupClose"));
        Settle();
    }

    TranslateObject table;
    LabelTranslator labels{tree, layout, Texts(), table};
    IconTables icons = IconTables::FromUiData(Texts());
    std::shared_ptr<Team> myTeam = std::make_shared<Team>();
    ScriptedDraws draws;
};

}  // namespace quillor::test
