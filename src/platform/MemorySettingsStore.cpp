/*
 * Keeps settings in a map whose values are either an integer or a string. A value asked for as the
 * other type gives the default, as a missing key does, and changes are readable at once, without
 * Save.
 */
#include "platform/MemorySettingsStore.h"

namespace quillor {

int32_t MemorySettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // After SetString on a key, GetInt gives defaultValue although HasKey is true.
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemorySettingsStore::SetInt(std::string_view key, int32_t value) {
    // Replaces the old value whichever type it held.
    values_.insert_or_assign(std::string(key), value);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a missing key does nothing.
    if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() { values_.clear(); }

bool MemorySettingsStore::Save() {
    ++saveCount_;
    Flushed();
    return true;
}

}  // namespace quillor
