#pragma once
// A settings store held only in memory: for tests and tools that must not touch the disk.
// Save() keeps what is set and counts the writes, so a test can see when a flush happened.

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
    bool Save() override;

    // How many times Save() ran.
    int SaveCount() const { return saveCount_; }

private:
    std::map<std::string, std::variant<int32_t, std::string>, std::less<>> values_;
    int saveCount_ = 0;
};

}  // namespace quillor
