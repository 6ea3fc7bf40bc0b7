#pragma once
// The competition screens on a fresh headless layout: the event board, the event overview,
// the match result and the ranking tables, over a small world of ranked teams "T1" ... "T60"
// with the shipped translation table, the user's team T40, every action and drawer wired, and
// the dashboard whose tab the tables follow.

#include <memory>
#include <string>

#include "UiFixture.h"
#include "support/ShippedData.h"
#include "competitions/CompetitionWorld.h"
#include "support/MemoryMatchRecords.h"
#include "ui/EventPreviewScreen.h"
#include "ui/Dashboard.h"
#include "ui/EventScreen.h"
#include "ui/LabelTranslator.h"
#include "ui/ResultsScreen.h"
#include "ui/StatsScreens.h"
#include "ui/TranslateObject.h"
#include "ui/UiData.h"

namespace quillor::test {

class EventScreensFixture : public UiFixture {
protected:
    EventScreensFixture() {
        TranslateObject::language = Language::English;
        myTeam = world.Named("T40");
        board.RegisterActions(router);
        preview.RegisterActions(router);
        results.RegisterActions(router);
        tables.RegisterActions(router);
        dashboard.RegisterActions(router);
    }
    ~EventScreensFixture() override { TranslateObject::language = Language::English; }

    static const UiData& Data() { return ShippedUiData(); }
    static TranslateObject Table() { return ShippedTranslationTable(); }

    // An entry of the calendar, open for registration unless `open` is 0.
    std::shared_ptr<Tournament> Add(const std::string& title, int32_t day, uint8_t open = 1,
                                    uint8_t btype = Tournament::kMainEvent,
                                    int32_t prizePool = 20000, const std::string& logo = "") {
        auto event = std::make_shared<Tournament>(title, "Online", 3, prizePool, day, btype, logo,
                                                  false, 0, open, -1);
        world.events.tournamentList1.push_back(event);
        return event;
    }

    void TapAndSettle(const std::string& name) {
        ASSERT_TRUE(driver.Tap(name)) << name;
        Settle();
    }
    bool MessageOpen() const { return driver.ScaleOf("popupWindow").x == 1; }

    CompetitionWorld world;
    MemoryMatchRecords records;
    std::shared_ptr<Team> myTeam;
    TranslateObject table = Table();
    LabelTranslator labels{tree, layout, Data(), table};
    EventScreen board{layout, screens, labels, scheduler, world.context, myTeam,
                      [](int32_t offset) { return "in " + std::to_string(offset); }};
    EventPreviewScreen preview{layout, screens, labels, world.events, world.teams.playersInfo,
                               records, myTeam};
    ResultsScreen results{layout, screens, labels, world.store};
    // The dashboard owns the tab of the tables and the tab buttons' action.
    Dashboard dashboard{layout, screens, world.random, world.teams, world.teams.playersInfo, myTeam};
    StatsScreens tables{layout, screens, labels, world.teams, world.teams.playersInfo,
                        dashboard.sttp};
};

}  // namespace quillor::test
