// The rewarded advertisement: its identifier, start-up, when it is shown, and that nothing
// of the game depends on it.

#include "ui/framework/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace quillor {
namespace {

// Drives the ad manager against a scripted ad service that records what it was asked to do and
// reports results on demand. The manager takes its identifier when constructed, registers as the
// service's listener in Start, and shows an ad on request or after an agreed question that carries
// the ad flag. The last test runs the same question with a service that offers nothing and
// compares everything visible.
class Advertisement : public test::UiFixture {};

TEST_F(Advertisement, IdentifierComesFromTheStoreOrTheConfiguredDefault) {
    EXPECT_EQ(ads.gameId, "7654321");
    store.SetString(AdManager::kGameIdKey, "1112223");
    // The fixture's manager was built before the key was stored and keeps the default, so reading
    // the stored identifier takes a new manager.
    const AdManager configured(adService, store, log, "7654321");
    EXPECT_EQ(configured.gameId, "1112223");
}

TEST_F(Advertisement, StartListensThenInitialisesWithIdAndTestMode) {
    // Set before Start, which hands the mode to the service on initialising.
    ads.testMode = true;
    ads.Start();
    EXPECT_EQ(adService.Listener(), &ads);
    EXPECT_EQ(adService.initializeCount, 1);
    EXPECT_EQ(adService.initializedWith, "7654321");
    EXPECT_TRUE(adService.initializedTestMode);
}

TEST_F(Advertisement, ShownOnlyWhenReady) {
    ads.Start();
    adService.ready = false;
    // A request made while no ad is ready is dropped, not queued: the list further down holds one
    // ad, not two.
    ads.ShowAdd();
    EXPECT_TRUE(adService.shown.empty());
    adService.ready = true;
    ads.ShowAdd();
    EXPECT_EQ(adService.shown, std::vector<std::string>{"Rewarded_Android"});
}

TEST_F(Advertisement, OnlyAFailedAdIsLoggedAndNoneGrantsAnything) {
    ads.Start();
    ads.ShowAdd();
    const int money = CareerState::day;  // any career value: none may move
    adService.Finish(AdResult::Finished);
    adService.Finish(AdResult::Skipped);
    EXPECT_TRUE(log.warnings.empty());
    adService.Finish(AdResult::Failed);
    EXPECT_EQ(log.warnings, std::vector<std::string>{"The ad did not finish due to an error."});
    // Compared after all three results, so neither a finished, a skipped nor a failed ad moved the
    // value.
    EXPECT_EQ(CareerState::day, money);
}

TEST_F(Advertisement, AgreedQuestionWithTheFlagShowsOneAdAfterThePendingAction) {
    ads.Start();
    ShowScreen("pickban");
    std::vector<std::string> order;
    screens.popupQuest = [&](bool) -> uint8_t {
        // Records how many ads had been shown when the pending action ran. The expected 0 proves
        // that the action comes before the ad.
        order.push_back("quest, ads shown: " + std::to_string(adService.shown.size()));
        return 1;
    };
    screens.changeQuest = "match";
    screens.ShowPopUpAsk("Watch whole match or skip?", true);
    Settle();
    EXPECT_TRUE(driver.Tap("popupAskYes"));
    Settle();
    EXPECT_EQ(order, std::vector<std::string>{"quest, ads shown: 0"});
    EXPECT_EQ(adService.shown, std::vector<std::string>{"Rewarded_Android"});
    EXPECT_EQ(screens.currentMenu, "match");

    // A no to a flagged question shows none.
    screens.ShowPopUpAsk("Watch whole match or skip?", true);
    Settle();
    screens.DisagreePopUpAsk(true);
    Settle();
    // Still the one ad from the yes above.
    EXPECT_EQ(adService.shown.size(), 1u);
}

// What a user can see after answering yes to a flagged or an unflagged question.
struct Outcome {
    std::vector<bool> answers;
    std::string menu;
    std::vector<std::string> panels;
    float popUpScale;
    std::vector<std::string> warnings;
    // The defaulted comparison covers every member, so a field added later takes part in the check
    // by itself.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

TEST_F(Advertisement, WithoutAServiceAFlaggedQuestionBehavesLikeAnUnflaggedOne) {
    NullAdService offline;
    AdManager offlineAds(offline, store, log, "7654321");
    offlineAds.Start();
    Screens offlineScreens(layout, scheduler, offlineAds);

    auto answerYes = [&](bool showAdd) {
        Outcome outcome;
        // Both runs start from the same screen. Otherwise the second would begin on "match", where
        // the first one ended.
        ShowScreen("pickban");
        offlineScreens.popupQuest = [&outcome](bool yes) -> uint8_t {
            outcome.answers.push_back(yes);
            return 1;
        };
        offlineScreens.changeQuest = "match";
        offlineScreens.ShowPopUpAsk("Watch whole match or skip?", showAdd);
        Settle();
        offlineScreens.AgreePopUpAsk(true);
        Settle();
        outcome.menu = offlineScreens.currentMenu;
        outcome.panels = ShownPanels();
        outcome.popUpScale = driver.ScaleOf("popupWindowAsk").x;
        // The log isn't cleared in this lambda, so a warning raised only by the flagged run would
        // make the two lists differ.
        outcome.warnings = log.warnings;
        return outcome;
    };
    const Outcome plain = answerYes(false);
    const Outcome flagged = answerYes(true);
    EXPECT_EQ(flagged, plain);
    EXPECT_EQ(plain.menu, "match");
}

}  // namespace
}  // namespace quillor
