#pragma once
// A settings store held only in memory: for tests and tools that must not touch the disk.
// Every change takes effect at once; a flush only counts, so a test can see when one happened.

#include <map>
#include <string>
#include <variant>

#include "platform/SettingsStore.h"

namespace quillor {

class MemorySettingsStore final : public SettingsStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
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
    bool SaveWith(const RecordFeed& next) override;

    // How many times a flush (Save, Write or SaveWith) ran.
    int SaveCount() const { return saveCount_; }
    // How many records the store holds.
    std::size_t RecordCount() const { return records_.size(); }

private:
    std::map<std::string, std::variant<int32_t, std::string>, std::less<>> values_;
    std::map<std::string, RecordBytes, std::less<>> records_;
    int saveCount_ = 0;
};

}  // namespace quillor
