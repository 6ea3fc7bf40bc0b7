#pragma once
// The settings store of a data folder with several careers: the game's own settings, shared by
// every career, and the keys and records of the one career that is open, each kept in a store
// of its own (see CareerSlots for the files).
//
// The interface's keys (IsInterfaceKey: the language, the volume, the frame rate, the results
// setting, the window, the pace of play and the like) are read from the game's store, and from
// the career's when the game's has not got them yet (a folder of one career, from before there
// were several, starts so and keeps working as it is). Every write of such a key goes to both:
// a career file alone stays whole, loads and passes the save check as it always did, and the
// game's store gives every career the settings last chosen in any of them. Every other key and
// every record is the career's alone.
//
// A flush commits the career first, with every property its store has (one durable transaction,
// checksums, salvage); the game's settings follow in a transaction of their own, only when one
// of them changed. The flush and row hooks count the career's commits and rows, the ones a
// crash can cut.
//
// Until a career is opened the career's store is one in memory, never written anywhere: what
// runs before the player has chosen a career (the career list) finds no career.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/SettingsStore.h"

namespace quillor {

class SqliteSettingsStore;

class SlotSettingsStore final : public SettingsStore {
public:
    explicit SlotSettingsStore(std::unique_ptr<SettingsStore> game);

    // Whether a key (as given, or as stored with the save slot's suffix) is the interface's.
    static bool IsInterfaceKey(std::string_view key);

    // The open career: its store and its slot (0 while none is open). Opening another one
    // drops the old store with whatever it had not flushed.
    void OpenCareer(std::unique_ptr<SettingsStore> career, int slot);
    int Slot() const { return slot_; }
    SettingsStore& Career() { return *career_; }
    SettingsStore& Game() { return *game_; }

    // The database on disk that holds the career of `store`: the store itself, or the open
    // career of a slot store; nothing for a store in memory.
    static SqliteSettingsStore* CareerDatabase(SettingsStore& store);
    // The store of the career alone (its keys as its own file holds them): the open career of
    // a slot store, or `store` itself.
    static SettingsStore& CareerOf(SettingsStore& store);
    static const SqliteSettingsStore* CareerDatabase(const SettingsStore& store);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // The career's keys only: the game's settings outlast any career (an interface key deleted
    // still reads as the game's).
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    Result<std::optional<RecordBytes>> LoadRecord(std::string_view name) const override;
    bool HasRecord(std::string_view name) const override;
    void SaveRecord(std::string_view name, RecordBytes bytes) override;
    void DeleteRecord(std::string_view name) override;
    void DeleteAllRecords() override;
    Status ForEachRecord(std::string_view prefix, const RecordVisitor& visit,
                         bool withBytes = true) const override;

    bool Save() override;
    bool Write() override;
    bool SaveWith(const RecordFeed& next) override;
    bool SyncFlushed() override;
    std::vector<std::string> DamagedRecords() const override;
    std::string FailureReason() const override;
    StoreFailure FailureKind() const override;

private:
    // The game's settings after the career's flush, when one of them changed.
    bool FlushGame(bool durable);
    const SettingsStore& ReaderOf(std::string_view key) const;

    std::unique_ptr<SettingsStore> game_;
    std::unique_ptr<SettingsStore> career_;
    int slot_ = 0;
    bool gameChanged_ = false;
    bool gameFailed_ = false;
};

}  // namespace quillor
