#include <gtest/gtest.h>

#include "career/Manager.h"
#include "support/GameFixture.h"

namespace quillor {
namespace {

using ManagerTest = test::GameFixture;

TEST_F(ManagerTest, CreationMakesTheMainInstanceAndShowsTheWelcome) {
    Manager manager(platform);
    EXPECT_EQ(Manager::mainInstance, &manager);
    EXPECT_TRUE(platform.layout.ActiveInHierarchy(manager.layout["welcomeUI"]));
    EXPECT_FALSE(platform.layout.ActiveInHierarchy(manager.layout["mainUI"]));
}

TEST_F(ManagerTest, CareerValuesStartAtTheirInitialValues) {
    Manager manager(platform);
    EXPECT_EQ(Manager::day, 1);
    EXPECT_EQ(Manager::stage, 0);
    EXPECT_EQ(Manager::stagexp, 0);
    EXPECT_EQ(Manager::sponsorKarma, 50);
    EXPECT_EQ(Manager::influence, 25000);
    EXPECT_EQ(Manager::tournamentList, 1);
    EXPECT_EQ(Manager::save, 1);
    EXPECT_EQ(Manager::adaptiveDifficulty, 200);
    EXPECT_EQ(Manager::rateSetting, 1);
    EXPECT_FLOAT_EQ(Manager::frameTime, 0.015625f);
    EXPECT_EQ(Manager::skipResults, 1);
    EXPECT_FALSE(Manager::nextDay);
    EXPECT_FALSE(Manager::dontsaveprogress);
    EXPECT_EQ(manager.tutor, 0);
}

}  // namespace
}  // namespace quillor
