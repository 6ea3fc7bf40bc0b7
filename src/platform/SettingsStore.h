#pragma once
// Key-value settings store: whole numbers and texts by key. Values set since the last Save()
// live only in memory; Save() writes them all to disk at once, so a crash leaves the store as
// of the last Save().

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quillor {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Reads; a missing key (or one holding the other kind of value) gives the default.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Changes, kept in memory until the next Save().
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change since the last Save() to disk in one transaction and waits until the
    // disk has it; false when the disk refused it (nothing of the failed write is kept there).
    virtual bool Save() = 0;

    // The same transaction without waiting for the disk: the changes survive the program being
    // killed, and a power cut only until the next Save() makes them (and every earlier Write())
    // durable. For frequent flushes (after every match) whose loss the next career save covers.
    virtual bool Write() { return Save(); }

    // Counting flushes (every Save() or Write() that committed something), so a test can stop
    // the program right after its k-th. The hook runs once the flush is complete.
    int64_t FlushCount() const { return flushCount_; }
    void SetFlushHook(std::function<void(int64_t flushNumber)> hook) { flushHook_ = std::move(hook); }

protected:
    // Each store calls this after a flush that committed.
    void Flushed() {
        ++flushCount_;
        if (flushHook_) flushHook_(flushCount_);
    }

private:
    int64_t flushCount_ = 0;
    std::function<void(int64_t)> flushHook_;
};

}  // namespace quillor
