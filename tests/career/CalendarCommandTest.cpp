// The `quillor-sim calendar` command, run as a separate process the way tools and scripts use it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "competitions/Events.h"
#include "platform/SeededRandom.h"
#include "ui/framework/UiData.h"

namespace quillor {
namespace {

std::string RunSim(const std::string& arguments, int* exitCode) {
    const std::string command = std::string("\"") + QUILLOR_SIM_PATH + "\" " + arguments;
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    const int status = pclose(pipe);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The printed calendar is the one the game generates with the same seed and the shipped logos,
// one object per entry in calendar order with its fields in a fixed order.
TEST(CalendarCommand, PrintsTheGeneratedCalendarInOrder) {
    int exitCode = -1;
    const std::string out = RunSim("calendar --years 2 --seed 5 --json", &exitCode);
    ASSERT_EQ(exitCode, 0);
    const nlohmann::ordered_json printed = nlohmann::ordered_json::parse(out);

    const UiDataResult ui = LoadUiData();
    ASSERT_TRUE(ui.data) << ui.error;
    std::vector<std::string> keys;
    for (const auto& logo : ui.data->tournamentIDs) keys.push_back(logo.name);
    Events events(keys);
    SeededRandom random(5);
    events.GenerateTournaments(2, random);

    ASSERT_EQ(printed.size(), 114u);
    const std::vector<std::string> fields{"index", "title", "type", "tier", "btype", "open", "day",
                                          "prizePool", "majorPoints", "unlockEvent", "isMajor",
                                          "logo"};
    for (std::size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& entry = printed[i];
        std::vector<std::string> names;
        for (const auto& item : entry.items()) names.push_back(item.key());
        EXPECT_EQ(names, fields);
        const Tournament& t = *events.GetTournaments()[i];
        EXPECT_EQ(entry["index"], i);
        EXPECT_EQ(entry["title"], t.title);
        EXPECT_EQ(entry["type"], t.type);
        EXPECT_EQ(entry["tier"], t.tier);
        EXPECT_EQ(entry["btype"], t.btype);
        EXPECT_EQ(entry["open"], t.open);
        EXPECT_EQ(entry["day"], t.day);
        EXPECT_EQ(entry["prizePool"], t.prizePool);
        EXPECT_EQ(entry["majorPoints"], t.majorPoints);
        EXPECT_EQ(entry["unlockEvent"], t.unlockEvent);
        EXPECT_EQ(entry["isMajor"], t.isMajor);
        EXPECT_EQ(entry["logo"], t.logo);
    }
}

}  // namespace
}  // namespace quillor
