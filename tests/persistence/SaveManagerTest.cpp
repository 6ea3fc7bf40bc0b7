/*
 * Drives SaveManager on top of an in-memory store and looks at both sides: what the manager
 * returns and what the store then holds. Records go in through Save, either directly or collected
 * between BeginBatch and EndBatch, and are read back through Load, SaveExists and Numbers. Some
 * tests open a second SaveManager on the same store, so that what they read comes from the stored
 * records and not from the first manager.
 */
#include "persistence/SaveManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/MemorySettingsStore.h"

namespace quillor {
namespace {

class SaveManagerTest : public testing::Test {
protected:
    static RecordBytes Raw(const std::string& text) { return RecordBytes(text.begin(), text.end()); }

    // Declared before saves, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    MemorySettingsStore store;
    SaveManager saves{store};
};

TEST_F(SaveManagerTest, RecordsAreRowsOfTheStoreUnderTheirStoredNames) {
    ASSERT_TRUE(saves.Save(int32_t{4}, RecordName{"team", 3}).Ok());
    ASSERT_TRUE(saves.Save(int32_t{5}, RecordName{0, "Ace", 12}).Ok());
    EXPECT_TRUE(store.HasRecord("team.3"));
    // The capital A is stored as "_41", its ASCII code in hex, so "Ace" becomes "_41ce"; the
    // number parts stay plain.
    EXPECT_TRUE(store.HasRecord("0._41ce.12"));
    EXPECT_EQ(*store.LoadRecord("team.3").value, RecordCodec::Encode(int32_t{4}));
    EXPECT_EQ(store.RecordCount(), 2u);
}

TEST_F(SaveManagerTest, SavingTheSameNameTwiceLeavesTheSecondRecord) {
    const RecordName name{"matchres", 4};
    MapResult first, second;
    first.result[15] = 3;
    second.result[15] = 1;
    ASSERT_TRUE(saves.Save(first, name).Ok());
    ASSERT_TRUE(saves.Save(second, name).Ok());
    Result<MapResult> back = saves.Load<MapResult>(name);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.value->result[15], 1);
    EXPECT_EQ(store.RecordCount(), 1u);
}

TEST_F(SaveManagerTest, MissingDamagedAndForeignRecordsAreReportedWithTheirName) {
    const RecordName team{"team", 1};
    const RecordName player{"player", 1};
    ASSERT_TRUE(saves.Save(PlayerInfo{}, player).Ok());
    // Written past the manager, since Save would encode the text as a proper record.
    store.SaveRecord("team.2", Raw("not a record at all"));
    SaveManager reopened(store);  // the next start reads what the store holds

    // Each name fails for another reason when read as a TeamInfo: team.1 was never saved, team.2
    // holds no record, and player.1 holds a sound record of another type.
    struct Case {
        RecordName name;
        const char* what;
    } cases[] = {{team, "missing"}, {RecordName{"team", 2}, "damaged"}, {player, "foreign"}};
    for (const Case& c : cases) {
        Result<TeamInfo> r = reopened.Load<TeamInfo>(c.name);
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_NE(r.error.find(c.name.Readable()), std::string::npos) << c.what << ": " << r.error;
    }
    EXPECT_FALSE(reopened.SaveExists(team));
    // SaveExists asks only whether a record is there, so it is true for player.1 although loading
    // that as a TeamInfo has just failed.
    EXPECT_TRUE(reopened.SaveExists(player));
}

TEST_F(SaveManagerTest, DeleteFileIgnoresMissingRecordsAndDeleteAllTakesEveryRecord) {
    ASSERT_TRUE(saves.Save(int32_t{7}, RecordName{"index"}).Ok());
    ASSERT_TRUE(saves.Save(PlayerInfo{}, RecordName{"player", 3}).Ok());
    EXPECT_TRUE(saves.DeleteFile(RecordName{"player", 99}).Ok());
    const uint64_t generation = saves.Generation();
    ASSERT_TRUE(saves.DeleteAll().Ok());
    EXPECT_EQ(store.RecordCount(), 0u);
    EXPECT_FALSE(saves.SaveExists(RecordName{"player", 3}));
    // Only a change is required; the test does not say which way the number moves.
    EXPECT_NE(saves.Generation(), generation);

    ASSERT_TRUE(saves.Save(int32_t{7}, RecordName{"index"}).Ok());
    ASSERT_TRUE(saves.DeleteFile(RecordName{"index"}).Ok());
    EXPECT_FALSE(saves.SaveExists(RecordName{"index"}));
}

// A batch hands the store only what changed: a record deleted and written again with its own
// bytes is no change, and the batch's reads see the batch.
TEST_F(SaveManagerTest, ABatchHandsTheStoreOnlyWhatChanged) {
    for (int32_t n = 1; n <= 3; ++n) ASSERT_TRUE(saves.Save(n, RecordName{"player", n}).Ok());
    saves.BeginBatch();
    // Deletes all three, then writes 1 back as it was, 2 with a new value, and adds 4; record 3
    // stays deleted.
    for (int32_t n = 1; n <= 3; ++n) ASSERT_TRUE(saves.DeleteFile(RecordName{"player", n}).Ok());
    EXPECT_FALSE(saves.SaveExists(RecordName{"player", 2}));
    ASSERT_TRUE(saves.Save(int32_t{1}, RecordName{"player", 1}).Ok());   // as it was
    ASSERT_TRUE(saves.Save(int32_t{20}, RecordName{"player", 2}).Ok());  // changed
    ASSERT_TRUE(saves.Save(int32_t{4}, RecordName{"player", 4}).Ok());   // new
    EXPECT_EQ(*saves.Load<int32_t>(RecordName{"player", 2}).value, 20);
    // Still the three records from before the batch, although the manager already answers as if
    // they had changed.
    EXPECT_EQ(store.RecordCount(), 3u) << "nothing reaches the store before the batch ends";
    ASSERT_TRUE(saves.EndBatch().Ok());

    // Written are 2 and 4, unchanged is 1, removed is 3. The deletions of 1 and 2 do not count,
    // because both were written again before the batch ended.
    EXPECT_EQ(saves.LastBatch().written, 2);
    EXPECT_EQ(saves.LastBatch().unchanged, 1);
    EXPECT_EQ(saves.LastBatch().removed, 1);
    EXPECT_EQ(saves.Numbers(RecordName{"player"}), (std::vector<int64_t>{1, 2, 4}));
    SaveManager reopened(store);
    EXPECT_EQ(*reopened.Load<int32_t>(RecordName{"player", 2}).value, 20);
    EXPECT_FALSE(reopened.SaveExists(RecordName{"player", 3}));
}

// The result is in numeric order, whatever the order of saving; sorted as text, 10 would come
// before 2. Left out are a part that is no number, a name that goes on after the number, and a
// longer word that merely starts with the same letters.
TEST_F(SaveManagerTest, NumbersListsEveryNumberedRecordOfAWordAndNothingElse) {
    for (int32_t n : {0, 7, 10, 2}) ASSERT_TRUE(saves.Save(n, RecordName{"matchres", n}).Ok());
    ASSERT_TRUE(saves.Save(int32_t{1}, RecordName{"matchres", "x"}).Ok());
    ASSERT_TRUE(saves.Save(int32_t{1}, RecordName{"matchres", 3, "x"}).Ok());
    ASSERT_TRUE(saves.Save(int32_t{1}, RecordName{"matchresx", 5}).Ok());
    EXPECT_EQ(saves.Numbers(RecordName{"matchres"}), (std::vector<int64_t>{0, 2, 7, 10}));
}

}  // namespace
}  // namespace quillor
