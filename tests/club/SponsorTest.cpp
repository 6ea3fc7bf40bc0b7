// Sponsor offers from stage and karma (the shady roll, money, targets), the karma handed to the
// offers screen's generator, completion, signing and the monthly review.

#include "club/Sponsor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CareerState.h"
#include "core/Team.h"
#include "core/TinyWorld.h"
#include "support/ScriptedDraws.h"

namespace quillor {
namespace {

// CareerState keeps its values in static fields, so they are reset before and after each case; a
// karma or stage set by one case would otherwise reach the next.
class SponsorTest : public ::testing::Test {
protected:
    SponsorTest() { CareerState::ResetCareerState(); }
    ~SponsorTest() override { CareerState::ResetCareerState(); }

    // One offer from the three draws: the shady roll, the money factor and the name's index.
    TaskSponsor Offer(uint8_t stage, uint8_t karma, int roll, float u, int name) {
        // SignSponsor takes its draws in this order, so the answers must be queued in it before
        // the call.
        draws->Ints({roll}).Reals({u}).Ints({name});
        return Sponsor::SignSponsor(*draws, stage, karma);
    }

    test::ScriptedDraws draws;
};

struct OfferCase {
    const char* name;
    uint8_t stage;
    uint8_t karma;
    int roll;
    float u;
    int nameIndex;
    // expected
    const char* sponsor;
    int32_t money;
    // lose is checked against throwMatches: the shady rows ask for 4 at stage 0, 3 at stage 1, 1
    // at stage 3 and none at stage 4; ordinary rows ask for none.
    int play, win, lose;
    int32_t jerseys, stickers, posters;
};

TEST_F(SponsorTest, OffersByStageKarmaAndRoll) {
    // The figures fit a few formulas. An offer is shady from roll 71 + karma / 4 in whole numbers:
    // 83 at karma 50, 99 at 115, 100 at 116. Base money at stage 0 is 50 per karma times the
    // factor, cut to a whole number: 2500 x 0.8125 = 2031.25 gives 2031. The shady bonus is added
    // after the factor. Jerseys are karma x 3.74 x (stage + 1), stickers 16 times and posters 4
    // times that before cutting: karma 115 at stage 0 makes 430.1, so 430, 6881 and 1720.
    const OfferCase cases[] = {
        {"k 50, stage 0, ordinary, lowest money", 0, 50, 82, 0.8125f, 0,
         "Panthera", 2031, 7, 5, 0, 187, 2992, 748},
        {"k 50, stage 0, ordinary, highest money", 0, 50, 0, 1.1875f, 16,
         "EXTM", 2968, 7, 5, 0, 187, 2992, 748},
        {"k 50, stage 3, ordinary", 3, 50, 82, 0.8125f, 5,
         "FuelS", 60937, 7, 5, 0, 748, 11968, 2992},
        {"k 50, stage 3, shady from roll 83", 3, 50, 83, 1.1875f, 17,
         "ScamBet", 89062 + 160000, 9, 6, 1, 748, 11968, 2992},
        {"k 50, stage 0, shady", 0, 50, 99, 1.0f, 19,
         "Myway", 2500 + 10000, 9, 6, 4, 187, 2992, 748},
        {"k 0: ordinary below roll 71, no money", 1, 0, 70, 1.1875f, 3,
         "Bluebull", 0, 3, 2, 0, 0, 0, 0},
        {"k 0: shady from roll 71 pays only the stage's bonus", 1, 0, 71, 1.1875f, 18,
         "ThrowBet", 40000, 3, 2, 3, 0, 0, 0},
        {"k 115: roll 99 is still shady", 0, 115, 99, 1.0f, 17,
         "ScamBet", 5750 + 10000, 17, 11, 4, 430, 6881, 1720},
        {"k 116: roll 99 is ordinary", 0, 116, 99, 1.0f, 1,
         "Hyper", 5800, 12, 9, 0, 433, 6941, 1735},
        {"stage 4: no base money, shady asks no lost match", 4, 50, 99, 1.1875f, 17,
         "ScamBet", 250000, 9, 6, 0, 935, 14960, 3740},
        {"stage 4, ordinary: no money at all", 4, 50, 10, 1.1875f, 2,
         "Gaudi", 0, 7, 5, 0, 935, 14960, 3740},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TaskSponsor offer = Offer(c.stage, c.karma, c.roll, c.u, c.nameIndex);
        EXPECT_EQ(offer.name, c.sponsor);
        EXPECT_EQ(offer.money, c.money);
        EXPECT_EQ(offer.playMatches, c.play);
        EXPECT_EQ(offer.winMatches, c.win);
        EXPECT_EQ(offer.throwMatches, c.lose);
        EXPECT_EQ(offer.sellJerseys, c.jerseys);
        EXPECT_EQ(offer.sellStickers, c.stickers);
        EXPECT_EQ(offer.sellPosters, c.posters);
        EXPECT_EQ(offer.playedMatches, 0);
        EXPECT_EQ(offer.wonMatches, 0);
        EXPECT_EQ(offer.thrownMatches, 0);
        EXPECT_EQ(offer.soldJerseys + offer.soldStickers + offer.soldPosters, 0);
    }
}

// The sum is limited to 0..255 before it becomes a byte. 250 + 7 = 257 would otherwise turn into
// 1, and a very good karma would be treated as a very bad one.
TEST_F(SponsorTest, KarmaAndAnExtraZeroToSevenAreClampedIntoAByte) {
    EXPECT_EQ(Sponsor::OfferKarma(50, 7), 57);
    EXPECT_EQ(Sponsor::OfferKarma(250, 7), 255);
    EXPECT_EQ(Sponsor::OfferKarma(255, 0), 255);
    EXPECT_EQ(Sponsor::OfferKarma(-3, 2), 0);
    EXPECT_EQ(Sponsor::OfferKarma(-300, 7), 0);  // would wrap round to a generous 219
    EXPECT_EQ(Sponsor::OfferKarma(600, 0), 255);
}

// Each offer takes its extra karma just before its own three draws.
TEST_F(SponsorTest, TheThreeOffersEachDrawTheirExtraKarmaFirst) {
    draws->Ints({0, 0}).Reals({1.0f}).Ints({0});
    draws->Ints({7, 0}).Reals({1.0f}).Ints({1});
    draws->Ints({4, 0}).Reals({1.0f}).Ints({2});
    CareerState::sponsorKarma = 250;
    // Stage 0 pays 50 per karma, so 12750 proves karma 255 and 12700 proves 254. Roll 0 keeps the
    // three offers ordinary and factor 1.0 leaves the money unscaled.
    const auto offers = Sponsor::MakeOffers(*draws, 0, CareerState::sponsorKarma);
    // Karma 250, 255 (not 257 wrapped to 1) and 254.
    EXPECT_EQ(offers[0].name, "Panthera");
    EXPECT_EQ(offers[0].playMatches, 23);  // 250 x 0.083 + 3
    EXPECT_EQ(offers[1].name, "Hyper");
    EXPECT_EQ(offers[1].playMatches, 24);
    EXPECT_EQ(offers[1].money, 12750);
    EXPECT_EQ(offers[2].name, "Gaudi");
    EXPECT_EQ(offers[2].money, 12700);
}

TEST_F(SponsorTest, ACareerKarmaBelowZeroGivesOffersOfKarmaZero) {
    // Even the largest extra only lifts -40 to -33, which is limited to 0. Roll 50 is below 71,
    // the shady border at karma 0, so no bonus is added to the expected 0.
    draws->Ints({3, 50}).Reals({1.0f}).Ints({0});
    draws->Ints({7, 50}).Reals({1.0f}).Ints({0});
    draws->Ints({0, 50}).Reals({1.0f}).Ints({0});
    for (const TaskSponsor& offer : Sponsor::MakeOffers(*draws, 2, -40)) {
        EXPECT_EQ(offer.money, 0);
        EXPECT_EQ(offer.playMatches, 3);
    }
}

TEST_F(SponsorTest, CompletionNeedsEveryTargetIncludingTheLostMatches) {
    TaskSponsor ordinary("Hyper", 1000, 7, 5, 0, 10, 20, 30);
    ordinary.playedMatches = 7;
    ordinary.wonMatches = 5;
    ordinary.soldJerseys = 10;
    ordinary.soldStickers = 20;
    ordinary.soldPosters = 29;
    EXPECT_FALSE(ordinary.IsCompleted());
    ordinary.soldPosters = 30;
    EXPECT_TRUE(ordinary.IsCompleted());

    TaskSponsor shady("ThrowBet", 1000, 9, 6, 3, 0, 0, 0);
    // Played and won are above their targets on purpose: a surplus there does not make up for the
    // one thrown match still missing.
    shady.playedMatches = 12;
    shady.wonMatches = 9;
    shady.thrownMatches = 2;
    EXPECT_FALSE(shady.IsCompleted());
    shady.thrownMatches = 3;
    EXPECT_TRUE(shady.IsCompleted());
}

TEST_F(SponsorTest, SigningPaysAtOnceAndStartsWithNoProgress) {
    Team team;
    team.money = 1234;
    team.taskSponsor = TaskSponsor("Old", 1, 1, 1, 1, 1, 1, 1);
    team.taskSponsor.playedMatches = 1;
    TaskSponsor offer("Gaudi", 2500, 7, 5, 0, 187, 2992, 748);
    offer.wonMatches = 3;  // progress on an offer never carries over
    Sponsor::Sign(team, offer);
    EXPECT_EQ(team.money, 1234 + 2500);
    EXPECT_EQ(team.taskSponsor, TaskSponsor("Gaudi", 2500, 7, 5, 0, 187, 2992, 748));
}

TEST_F(SponsorTest, SigningNearTheTopOfMoneyStopsThereInsteadOfWrapping) {
    Team team;
    // Only 1000 of the 2500 fits below the top; a plain sum would overflow int32_t. The contract
    // still records the full 2500.
    team.money = INT32_MAX - 1000;
    Sponsor::Sign(team, TaskSponsor("Gaudi", 2500, 7, 5, 0, 187, 2992, 748));
    EXPECT_EQ(team.money, INT32_MAX);
    EXPECT_EQ(team.taskSponsor.money, 2500);
}

TEST_F(SponsorTest, TheUsersReviewMovesKarmaByFiveAndPaysExperienceForACompletedContract) {
    Team user;
    user.taskSponsor = TaskSponsor("Hyper", 1000, 1, 0, 0, 0, 0, 0);
    CareerState::stage = 2;
    CareerState::stagexp = 1000;
    // No match was played, so karma drops from 50, its value after the reset, to 45 and no
    // experience is paid. The review leaves the contract in place, so the same one passes below
    // once its match is played.
    EXPECT_FALSE(Sponsor::ReviewUserContract(user));
    EXPECT_EQ(CareerState::sponsorKarma, 45);
    EXPECT_EQ(CareerState::stagexp, 1000);

    user.taskSponsor.playedMatches = 1;
    EXPECT_TRUE(Sponsor::ReviewUserContract(user));
    EXPECT_EQ(CareerState::sponsorKarma, 50);
    EXPECT_EQ(CareerState::stagexp, 1000 + 75000);
}

TEST_F(SponsorTest, AComputerClubsSponsorStageComesFromItsRankingPosition) {
    // Positions count from 0. The pairs sit on both sides of each border: 0 alone gives stage 4, 1
    // to 20 give 3, 21 to 40 give 2, 41 to 60 give 1, and 61 onwards gives 0.
    const std::pair<int, int> stages[] = {{0, 4},  {1, 3},  {20, 3}, {21, 2}, {40, 2}, {41, 1},
                                          {60, 1}, {61, 0}, {99, 0}, {100, 0}, {140, 0}};
    for (const auto& [position, stage] : stages) {
        EXPECT_EQ(Sponsor::SponsorStage(position), stage) << "position " << position;
    }
}

// T1 leads, T2 is the user's, T3 is third. The computer clubs get karma-50 contracts at the
// stages of positions 0 and 2 (4 and 3), each paid at once; the callback sees each of them
// just before its contract.
TEST_F(SponsorTest, TheMonthlyReviewJudgesTheUserAndRenewsEveryComputerClub) {
    Teams world = test::TinyWorld(3);
    Team& user = *world.GetTeam("T2");
    // With every target at 0 the contract is already complete, so the user gains 5 karma and, at
    // stage 0, 25000 experience.
    user.taskSponsor = TaskSponsor("Hyper", 1000, 0, 0, 0, 0, 0, 0);
    // A computer club's contract takes just three draws, without the extra karma that MakeOffers
    // draws first.
    draws->Ints({0}).Reals({1.0f}).Ints({4});  // T1, stage 4: no money
    draws->Ints({0}).Reals({1.0f}).Ints({5});  // T3, stage 3: 75 000
    std::vector<std::string> seen;
    Sponsor::MonthlyReview(world, user, *draws, [&](Team& team) {
        // The name is still empty until a club signs, so " before" shows that the callback ran
        // ahead of the contract.
        seen.push_back(team.teamName + (team.taskSponsor.name.empty() ? " before" : " after"));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"T1 before", "T3 before"}));
    EXPECT_EQ(CareerState::sponsorKarma, 55);
    EXPECT_EQ(CareerState::stagexp, 25000);
    EXPECT_EQ(user.taskSponsor.name, "Hyper");
    const Team& first = *world.GetTeam("T1");
    EXPECT_EQ(first.taskSponsor.name, "Renoult");
    EXPECT_EQ(first.money, 0);
    EXPECT_EQ(first.taskSponsor.sellJerseys, 935);
    const Team& third = *world.GetTeam("T3");
    EXPECT_EQ(third.taskSponsor.name, "FuelS");
    EXPECT_EQ(third.money, 75000);
    EXPECT_EQ(third.taskSponsor.sellJerseys, 748);
}

}  // namespace
}  // namespace quillor
