/*
 * Integers and strings share one ordered map and records have a second, so clearing the keys
 * leaves the records alone and the reverse. Reads look a name up without building a string, and a
 * missing name gives the default or an empty optional, not a failure. Both ways of flushing end in
 * Save, which counts the flush and then calls Flushed.
 */
#include "platform/MemorySettingsStore.h"

#include <utility>

namespace quillor {

int32_t MemorySettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key that holds a string counts as absent here, although HasKey answers true for it;
    // GetString treats an integer the same way.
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
    values_.insert_or_assign(std::string(key), value);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() { values_.clear(); }

Result<std::optional<RecordBytes>> MemorySettingsStore::LoadRecord(std::string_view name) const {
    auto it = records_.find(name);
    if (it == records_.end()) return Result<std::optional<RecordBytes>>::Success(std::nullopt);
    return Result<std::optional<RecordBytes>>::Success(it->second);
}

bool MemorySettingsStore::HasRecord(std::string_view name) const {
    return records_.find(name) != records_.end();
}

void MemorySettingsStore::SaveRecord(std::string_view name, RecordBytes bytes) {
    records_.insert_or_assign(std::string(name), std::move(bytes));
}

void MemorySettingsStore::DeleteRecord(std::string_view name) {
    auto it = records_.find(name);
    if (it != records_.end()) records_.erase(it);
}

void MemorySettingsStore::DeleteAllRecords() { records_.clear(); }

Status MemorySettingsStore::ForEachRecord(std::string_view prefix, const RecordVisitor& visit,
                                          bool withBytes) const {
    // The map is sorted, so names with the prefix stand together: with "a1", "b1", "b2", "c1" and
    // prefix "b", the walk starts at "b1" and stops at "c1". An empty prefix visits every record.
    // The visitor must not delete the record it is given, since the loop steps on from it.
    for (auto it = records_.lower_bound(prefix); it != records_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        visit(it->first, withBytes ? std::span<const uint8_t>(it->second) : std::span<const uint8_t>());
    }
    return Status::Success();
}

bool MemorySettingsStore::Save() {
    ++saveCount_;
    Flushed();
    return true;
}

bool MemorySettingsStore::SaveWith(const RecordFeed& next) {
    std::string name;
    RecordBytes bytes;
    while (next(name, bytes)) {
        // Copied, not moved, so the feed finds its name and bytes intact on the next call.
        records_.insert_or_assign(name, bytes);
        RowWritten();
    }
    return Save();
}

}  // namespace quillor
