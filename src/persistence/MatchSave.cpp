/*
 * Gives every keyed read, write, look-up and deletion the same slot suffix through StoredKey
 * before passing it to the settings store, so they all meet at one entry. Callers pass the bare
 * key; one already suffixed would get a second suffix.
 */
#include "persistence/MatchSave.h"

// The keyed values of the career under the save slot. The match records are in
// MatchSaveRecords.cpp, the players, academy players and teams in MatchSavePeople.cpp.

#include "core/CareerState.h"

namespace quillor {

// Keeps references, so the store, the files and the log must outlive this object.
MatchSave::MatchSave(SettingsStore& store, SaveManager& files, Log& log,
                     AcademyRecords* academies)
    : store_(store), files_(files), log_(log), academies_(academies) {}

// --- Keyed values --------------------------------------------------------------------------

std::string MatchSave::Key(std::initializer_list<RecordName::Part> parts) {
    return RecordName(parts).Joined();
}

std::string MatchSave::StoredKey(std::string_view key) {
    // The slot is read anew on each call, so changing it redirects later calls to other entries.
    std::string stored(key);
    stored += "save";
    stored += std::to_string(CareerState::save);
    return stored;
}

int32_t MatchSave::GetInt(std::string_view key, int32_t defaultValue) const {
    return store_.GetInt(StoredKey(key), defaultValue);
}

int32_t MatchSave::GetInt(std::string_view key) const { return GetInt(key, 0); }

std::string MatchSave::GetString(std::string_view key, std::string_view defaultValue) const {
    return store_.GetString(StoredKey(key), defaultValue);
}

std::string MatchSave::GetString(std::string_view key) const { return GetString(key, {}); }

void MatchSave::SetInt(std::string_view key, int32_t value) {
    store_.SetInt(StoredKey(key), value);
}

void MatchSave::SetString(std::string_view key, std::string_view value) {
    store_.SetString(StoredKey(key), value);
}

// Tells a missing key from a stored 0 or empty text, which the getters without a default return
// alike.
bool MatchSave::HasKey(std::string_view key) const { return store_.HasKey(StoredKey(key)); }

void MatchSave::DeleteKey(std::string_view key) { store_.DeleteKey(StoredKey(key)); }

bool MatchSave::Flush() { return store_.Save(); }

}  // namespace quillor
