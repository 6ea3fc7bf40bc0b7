/*
 * Fills an in-memory store with sound and unsound records and compares what SaveCheck reports.
 * Each sound record is first checked alone through SaveCheck::Record and then stored; four bad
 * ones go straight into the store. SaveCheck::Records then goes over the whole store, and its
 * report must count them all but name only the bad ones.
 */
#include "persistence/SaveCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "persistence/RecordCodec.h"
#include "platform/MemorySettingsStore.h"

namespace quillor {
namespace {

// Every kind of record under its own name is fine; damage, a record of the wrong type for its
// name and a name the game never stores are each reported by the record's name.
TEST(SaveCheck, ReportsEachDamagedRecordByItsName) {
    MemorySettingsStore store;
    PlayerInfo player;
    player.nickname = "Kvasir";
    Stat line;
    line.nickname = "Kvasir";
    // The name decides which type is expected: league and aplayer hold a PlayerInfo just as player
    // does, and group matches, quarters, semis and the final all hold a MatchSettingInfo.
    const struct {
        RecordName name;
        RecordBytes bytes;
    } fine[] = {
        {{"index"}, RecordCodec::Encode(int32_t{4})},
        {{"matchres", 3}, RecordCodec::Encode(MapResult{})},
        {{7, "Kvasir", 3}, RecordCodec::Encode(line)},
        {{"player", 1}, RecordCodec::Encode(player)},
        {{"league", 0}, RecordCodec::Encode(player)},
        {{"aplayer", "Glasswing", 0}, RecordCodec::Encode(player)},
        {{"team", 1}, RecordCodec::Encode(TeamInfo{})},
        {{"academyInfo", "Glasswing"}, RecordCodec::Encode(AcademyInfo{})},
        {{"tournament", 4}, RecordCodec::Encode(TournamentInfo{})},
        {{"tournament", 4, "group", 1}, RecordCodec::Encode(TeamGroupInfo{})},
        {{"tournament", 4, "group", 1, "match", 5}, RecordCodec::Encode(MatchSettingInfo{})},
        {{"tournament", 4, "quarters", 2}, RecordCodec::Encode(MatchSettingInfo{})},
        {{"tournament", 4, "semis", 0}, RecordCodec::Encode(MatchSettingInfo{})},
        {{"tournament", 4, "final"}, RecordCodec::Encode(MatchSettingInfo{})},
        {{"continuation"}, RecordCodec::Encode(ContinuationInfo{})},
    };
    for (const auto& r : fine) {
        EXPECT_TRUE(SaveCheck::Record(r.name.Text(), r.bytes).Ok()) << r.name.Readable();
        store.SaveRecord(r.name.Text(), r.bytes);
    }
    // One byte short under a fitting name, so the damage is the only thing wrong.
    RecordBytes cut = RecordCodec::Encode(player);
    cut.pop_back();
    store.SaveRecord(RecordName{"player", 2}.Text(), cut);
    store.SaveRecord(RecordName{"team", 2}.Text(), RecordCodec::Encode(player));
    // The bytes are a sound MapResult; only the extra part after the number makes the name
    // unknown.
    store.SaveRecord(RecordName{"matchres", 9, "x"}.Text(), RecordCodec::Encode(MapResult{}));
    store.SaveRecord("Not.A.Name", RecordCodec::Encode(MapResult{}));

    const SaveCheck::Report report = SaveCheck::Records(store);
    // Bad records count as well: 15 sound ones and 4 bad ones make 19.
    EXPECT_EQ(report.records, static_cast<int64_t>(std::size(fine)) + 4);
    ASSERT_EQ(report.problems.size(), 4u);
    // A set, so the order of the report does not matter. Four problems with four different names
    // also means that none was reported twice.
    std::set<std::string> named;
    for (const auto& p : report.problems) named.insert(p.record);
    EXPECT_EQ(named, (std::set<std::string>{"player.2", "team.2", "matchres.9.x", "Not.A.Name"}));
}

}  // namespace
}  // namespace quillor
