/*
 * Builds the list of careers by walking the slots in order and summing up each store in turn. Each
 * slot gives exactly one entry, whatever its file holds, so one bad database does not hide the
 * others. Summary starts from the state "no club" and moves on to a career or to unreadable only
 * as the stored keys and team records bear it out.
 */
#include "career/CareerShelf.h"

#include <memory>
#include <string>

#include "career/CareerStore.h"
#include "core/SaveRecords.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/CareerSlots.h"
#include "platform/Log.h"
#include "platform/SqliteSettingsStore.h"

namespace quillor {

using Entry = CareerListScreen::Entry;

namespace {

Entry SlotEntry(int slot, Entry::State state) {
    Entry entry;
    entry.slot = slot;
    entry.state = state;
    return entry;
}

}  // namespace

std::vector<Entry> CareerShelf::Read(const std::filesystem::path& folder, int openSlot, SettingsStore* open) {
    std::vector<Entry> entries;
    std::error_code ec;
    for (int slot = 1; slot <= CareerSlots::kSlots; ++slot) {
        if (slot == openSlot && open != nullptr) {
            entries.push_back(Summary(*open, slot));
            continue;
        }
        const std::filesystem::path file = folder / CareerSlots::FileName(slot);
        // With the error code given, a failed check returns false instead of throwing, and the
        // slot is listed as free.
        if (!std::filesystem::is_regular_file(file, ec)) {
            entries.push_back(SlotEntry(slot, Entry::State::Free));
            continue;
        }
        auto opened = SqliteSettingsStore::Open(file.string());
        if (!opened.Ok()) {
            entries.push_back(SlotEntry(slot, Entry::State::Unreadable));
            continue;
        }
        entries.push_back(Summary(**opened.value, slot));
    }
    return entries;
}

Entry CareerShelf::Summary(SettingsStore& store, int slot) {
    Entry entry = SlotEntry(slot, Entry::State::NoClub);
    SaveManager files(store);
    // Messages logged while reading go to this local log and end with the call.
    MemoryLog log;
    const MatchSave keys(store, files, log);
    if (!CareerStore::HasCareer(keys, files)) return entry;
    entry.day = keys.GetInt("day", 1);
    const std::string club = keys.GetString("myteam");
    // A save writes the team name even while the choice is still open, so the name alone proves
    // nothing. Without the key, day 1 counts as not chosen and day 2 as chosen.
    const bool chosen = keys.HasKey("teamChosen") ? keys.GetInt("teamChosen") != 0 : entry.day > 1;
    if (club.empty() || !chosen) return entry;
    // The club's record: its number is its place in the ranking at the last save.
    for (const int64_t n : files.Numbers(RecordName{"team"})) {
        const Result<TeamInfo> team = files.Load<TeamInfo>(MatchSave::TeamName(n));
        // An unreadable team record is passed over; it matters only if the club is then found in
        // no other.
        if (!team.Ok() || team.value->teamName != club) continue;
        entry.state = Entry::State::Career;
        entry.club = club;
        entry.money = team.value->money;
        entry.place = static_cast<int32_t>(n);
        break;
    }
    if (entry.state != Entry::State::Career) {
        entry.state = Entry::State::Unreadable;
        return entry;
    }
    // A history that cannot be read costs only the titles: the entry remains a career. Titles of
    // all tiers are added up, so 1, 0, 2 and 3 show as 6.
    if (files.SaveExists(MatchSave::CareerName())) {
        const Result<CareerInfo> history = files.Load<CareerInfo>(MatchSave::CareerName());
        if (history.Ok() && history.value->titles) {
            for (const int32_t titles : *history.value->titles) entry.titles += titles;
        }
    }
    return entry;
}

}  // namespace quillor
