// Career experience from the day's money, the stage it gives (up and down, never back to 0),
// the sponsor bonus and what the stage unlocks.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "core/CareerProgress.h"
#include "core/CareerState.h"

namespace quillor {
namespace {

// Checks how the career's stage is earned and what it allows, by calling the CareerProgress rules
// and reading back the static CareerState they work on. The daily step moves stagexp and then
// settles the stage, while sponsor experience moves stagexp alone, so the order of the two
// matters. The fixture resets that shared state before and after a test, so a stage set in one
// cannot reach the next. Tables of days and of stage limits drive the parameterised tests, one run
// per row.
class CareerProgressTest : public ::testing::Test {
protected:
    CareerProgressTest() { CareerState::ResetCareerState(); }
    ~CareerProgressTest() override { CareerState::ResetCareerState(); }
};

struct DayCase {
    const char* name;
    int32_t stage;
    int32_t stagexp;
    int32_t moneyAtStart;
    int32_t moneyNow;
    // The old experience plus the day's money change plus a flat 1000: 100000 + (70000 - 50000) +
    // 1000 = 121000.
    int32_t stagexpAfter;
    int32_t stageAfter;
};

class DailyExperience : public CareerProgressTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyExperience, MovesExperienceByTheDaysMoneyAndReportsTheStage) {
    const DayCase& c = GetParam();
    CareerState::stage = c.stage;
    CareerState::stagexp = c.stagexp;
    const CareerProgress::StageChange change = CareerProgress::AddDailyExperience(c.moneyAtStart, c.moneyNow);
    EXPECT_EQ(CareerState::stagexp, c.stagexpAfter);
    EXPECT_EQ(CareerState::stage, c.stageAfter);
    EXPECT_EQ(change.before, c.stage);
    EXPECT_EQ(change.after, c.stageAfter);
    EXPECT_EQ(change.Changed(), c.stage != c.stageAfter);
}

// The stage follows the new experience down as well as up, but below 500000 it stays as it was,
// even at 3. In the wrap row the 1000 passes INT32_MAX by 500 and lands on INT32_MIN + 499. In the
// last row the money change is 2^32 - 1, which is -1 in 32 bits, and -1 + 1000 gives 999.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyExperience,
    ::testing::Values(
        DayCase{"Gain20000Adds21000", 0, 100000, 50000, 70000, 121000, 0},
        DayCase{"Loss5000TakesAway4000", 0, 100000, 50000, 45000, 96000, 0},
        DayCase{"Loss1000LeavesItUnchanged", 0, 100000, 50000, 49000, 100000, 0},
        DayCase{"Crossing500000ReachesStage1", 0, 499500, 0, 0, 500500, 1},
        DayCase{"Crossing2MillionReachesStage2", 1, 1999500, 0, 0, 2000500, 2},
        DayCase{"Crossing8MillionReachesStage3", 2, 7999500, 0, 0, 8000500, 3},
        DayCase{"Stage2FallingTo1Point5MillionGoesDownTo1", 2, 2000000, 501000, 0, 1500000, 1},
        DayCase{"Stage1FallingBelow500000StaysAt1", 1, 500000, 101000, 0, 400000, 1},
        DayCase{"Stage3FallingBelow500000StaysAt3", 3, 8000000, 7701000, 0, 300000, 3},
        DayCase{"ExperienceWrapsAt32Bits", 0, INT32_MAX - 500, 0, 0, INT32_MIN + 499, 0},
        DayCase{"MoneySwingBeyond32BitsDoesNotOverflow", 0, 0, INT32_MIN, INT32_MAX, 999, 0}),
    [](const ::testing::TestParamInfo<DayCase>& param) { return std::string(param.param.name); });

// The award is 25000 x (stage + 1), so stage 2 adds 75000 to the 25000 already earned at stage 0.
TEST_F(CareerProgressTest, CompletedSponsorContractEarns25000PerStageStep) {
    CareerProgress::AddSponsorExperience();
    EXPECT_EQ(CareerState::stagexp, 25000);
    CareerState::stage = 2;
    CareerProgress::AddSponsorExperience();
    EXPECT_EQ(CareerState::stagexp, 25000 + 75000);
    EXPECT_EQ(CareerState::stage, 2) << "the stage waits for the next daily evaluation";
}

struct GateCase {
    int32_t stage;
    int32_t academyLimit;  // the first academy level that cannot grow any more
    int32_t factoryLimit;  // likewise the factory (which starts at level 1)
};

class StageGates : public CareerProgressTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StageGates, AcademyAndFactoryGrowBelowTheStagesLimit) {
    const GateCase& c = GetParam();
    CareerState::stage = c.stage;
    EXPECT_TRUE(CareerProgress::AcademyCanGrow(c.academyLimit - 1));
    EXPECT_FALSE(CareerProgress::AcademyCanGrow(c.academyLimit));
    EXPECT_TRUE(CareerProgress::FactoryCanGrow(c.factoryLimit - 1));
    EXPECT_FALSE(CareerProgress::FactoryCanGrow(c.factoryLimit));
}

// The limits follow 4 + 7 x stage for the academy and 1 + 3 x stage for the factory, so a factory
// at its starting level cannot grow until stage 1.
INSTANTIATE_TEST_SUITE_P(Stages, StageGates,
                         ::testing::Values(GateCase{0, 4, 1}, GateCase{1, 11, 4},
                                           GateCase{2, 18, 7}, GateCase{3, 25, 10}));

// The highest price is money x (stage + 1) / 4, with the limit itself allowed: 250000 of 1000000
// at stage 0, the whole sum at stage 3.
TEST_F(CareerProgressTest, PurchaseMayCostAQuarterOfTheMoneyPerStageStep) {
    const int32_t money = 1000000;
    EXPECT_TRUE(CareerProgress::PurchaseAllowed(250000, money));
    EXPECT_FALSE(CareerProgress::PurchaseAllowed(250001, money));
    CareerState::stage = 3;
    EXPECT_TRUE(CareerProgress::PurchaseAllowed(money, money));
    EXPECT_FALSE(CareerProgress::PurchaseAllowed(money + 1, money));
    EXPECT_FALSE(CareerProgress::PurchaseAllowed(1, 0)) << "a club without money buys nothing";
}

}  // namespace
}  // namespace quillor
