/*
 * Presents two stores as one: the game's own, shared by all careers, and the open career's. Every
 * change goes to the career, and settings on the interface list are copied to the game's store
 * too, which is then read first for them. Records live in the career alone. A flush commits the
 * career first and then the game's store if gameChanged_ is set; these are two transactions, so
 * one can succeed without the other.
 */
#include "platform/SlotSettingsStore.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/MemorySettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace quillor {

namespace {

// The game's settings, by the key the game uses for each (before the save slot's suffix).
constexpr std::array<std::string_view, 13> kInterfaceKeys = {
    "refresher",  "resu",        "lang",         "volume",     "language",
    "windowWidth", "windowHeight", "fullscreen", "ambientMotion", "paceMatches",
    "paceVeto",   "paceSpeed",   "adGameId"};

// The key without a trailing "save" + digits, the save slot's suffix.
std::string_view WithoutSlot(std::string_view key) {
    // For "volumesave12", end moves back from 12 to 10, the four characters before it are "save",
    // and "volume" is returned. A key without digits at its end comes back whole, even
    // "volumesave".
    std::size_t end = key.size();
    while (end > 0 && key[end - 1] >= '0' && key[end - 1] <= '9') --end;
    if (end == key.size() || end < 4 || key.substr(end - 4, 4) != "save") return key;
    return key.substr(0, end - 4);
}

}  // namespace

SlotSettingsStore::SlotSettingsStore(std::unique_ptr<SettingsStore> game)
    : game_(std::move(game)), career_(std::make_unique<MemorySettingsStore>()) {}

bool SlotSettingsStore::IsInterfaceKey(std::string_view key) {
    // The suffix is dropped only for this comparison; both stores are read and written under the
    // full key.
    const std::string_view plain = WithoutSlot(key);
    return std::find(kInterfaceKeys.begin(), kInterfaceKeys.end(), plain) != kInterfaceKeys.end();
}

void SlotSettingsStore::OpenCareer(std::unique_ptr<SettingsStore> career, int slot) {
    // Nothing here flushes the career being replaced, so changes that matter must be saved before
    // this call.
    career_ = std::move(career);
    slot_ = slot;
    // The hooks count the career's commits and rows as this store's.
    career_->SetFlushHook([this](int64_t) { Flushed(); });
    // No hook is set on game_ here, so its commits and rows are not added to this store's counts.
    career_->SetRowWriteHook([this](int64_t) { RowWritten(); });
}

SqliteSettingsStore* SlotSettingsStore::CareerDatabase(SettingsStore& store) {
    // Unwraps slot stores until it reaches a plain one; the result is null when that is not an
    // SQLite store.
    if (auto* slots = dynamic_cast<SlotSettingsStore*>(&store)) return CareerDatabase(slots->Career());
    return dynamic_cast<SqliteSettingsStore*>(&store);
}

SettingsStore& SlotSettingsStore::CareerOf(SettingsStore& store) {
    if (auto* slots = dynamic_cast<SlotSettingsStore*>(&store)) return slots->Career();
    return store;
}

const SqliteSettingsStore* SlotSettingsStore::CareerDatabase(const SettingsStore& store) {
    return CareerDatabase(const_cast<SettingsStore&>(store));
}

const SettingsStore& SlotSettingsStore::ReaderOf(std::string_view key) const {
    // An interface key the game's store does not have yet is still read from the career.
    if (IsInterfaceKey(key) && game_->HasKey(key)) return *game_;
    return *career_;
}

int32_t SlotSettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return ReaderOf(key).GetInt(key, defaultValue);
}

std::string SlotSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReaderOf(key).GetString(key, defaultValue);
}

bool SlotSettingsStore::HasKey(std::string_view key) const { return ReaderOf(key).HasKey(key); }

void SlotSettingsStore::SetInt(std::string_view key, int32_t value) {
    career_->SetInt(key, value);
    if (!IsInterfaceKey(key)) return;
    // Only a change reaches the game's store: the career saves set every setting each time.
    const bool same = game_->HasKey(key) && game_->GetInt(key, value == 0 ? 1 : 0) == value;
    // The default asked for above always differs from value (1 for 0, otherwise 0), so a key that
    // holds text cannot pass for the same number.
    if (same) return;
    game_->SetInt(key, value);
    gameChanged_ = true;
}

void SlotSettingsStore::SetString(std::string_view key, std::string_view value) {
    career_->SetString(key, value);
    if (!IsInterfaceKey(key)) return;
    // A text key: its value comes back whatever default is asked for.
    const bool text = game_->GetString(key, "-") == game_->GetString(key, "+");
    // A key holding a number gives back both defaults, "-" and "+", so text is false and the new
    // value is written over it.
    const bool same = game_->HasKey(key) && text && game_->GetString(key) == value;
    if (same) return;
    game_->SetString(key, value);
    gameChanged_ = true;
}

// The game's copy stays, here and in DeleteAll, so an interface key held there can still be read
// afterwards.
void SlotSettingsStore::DeleteKey(std::string_view key) { career_->DeleteKey(key); }

void SlotSettingsStore::DeleteAll() { career_->DeleteAll(); }

Result<std::optional<RecordBytes>> SlotSettingsStore::LoadRecord(std::string_view name) const {
    return career_->LoadRecord(name);
}

bool SlotSettingsStore::HasRecord(std::string_view name) const { return career_->HasRecord(name); }

void SlotSettingsStore::SaveRecord(std::string_view name, RecordBytes bytes) {
    career_->SaveRecord(name, std::move(bytes));
}

void SlotSettingsStore::DeleteRecord(std::string_view name) { career_->DeleteRecord(name); }

void SlotSettingsStore::DeleteAllRecords() { career_->DeleteAllRecords(); }

Status SlotSettingsStore::ForEachRecord(std::string_view prefix, const RecordVisitor& visit,
                                        bool withBytes) const {
    return career_->ForEachRecord(prefix, visit, withBytes);
}

bool SlotSettingsStore::FlushGame(bool durable) {
    if (!gameChanged_) return true;
    const bool ok = durable ? game_->Save() : game_->Write();
    gameFailed_ = !ok;
    // After a failure gameChanged_ stays set, so the next flush tries again even if no setting
    // changes in between.
    if (ok) gameChanged_ = false;
    return ok;
}

bool SlotSettingsStore::Save() {
    // Cleared here because FlushGame returns before touching it when nothing changed, which would
    // leave an old failure on report.
    gameFailed_ = false;
    const bool career = career_->Save();
    // FlushGame stands first so that && cannot skip it when the career's save failed. Write and
    // SaveWith keep the same order.
    return FlushGame(true) && career;
}

bool SlotSettingsStore::Write() {
    gameFailed_ = false;
    const bool career = career_->Write();
    return FlushGame(false) && career;
}

bool SlotSettingsStore::SaveWith(const RecordFeed& next) {
    gameFailed_ = false;
    // The fed records go to the career only; the game's store just gets its pending settings.
    const bool career = career_->SaveWith(next);
    return FlushGame(true) && career;
}

bool SlotSettingsStore::SyncFlushed() { return career_->SyncFlushed() && game_->SyncFlushed(); }

std::vector<std::string> SlotSettingsStore::DamagedRecords() const { return career_->DamagedRecords(); }

std::string SlotSettingsStore::FailureReason() const {
    const std::string career = career_->FailureReason();
    // The career's reason comes first; the game's is given only if its part of the last flush
    // failed. FailureKind chooses in the same way, so the two describe the same store.
    if (!career.empty() || !gameFailed_) return career;
    return game_->FailureReason();
}

StoreFailure SlotSettingsStore::FailureKind() const {
    const StoreFailure career = career_->FailureKind();
    if (career != StoreFailure::None || !gameFailed_) return career;
    return game_->FailureKind();
}

}  // namespace quillor
