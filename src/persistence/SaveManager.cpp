/*
 * Keeps the career's records in memory in front of a SettingsStore and passes other records
 * straight through. Career fills that memory on first use, together with the damaged names and an
 * index of numbers. Single records are written and deleted through Apply, which keeps store,
 * memory and index in step. While a batch is open, saves and deletes wait in it, and LoadBytes and
 * SaveExists look there first. EndBatch applies the waiting changes; AbandonBatch, DeleteAll and
 * Forget drop them.
 */
#include "persistence/SaveManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace quillor {

namespace {

// The first words of the career's own records.
constexpr std::array<const char*, 9> kCareerWords = {
    "player", "team", "academyInfo", "aplayer", "tournament", "continuation", "league", "career",
    "story"};

// A stored name of one word and one number ("player.12"): the word's text and the number.
std::optional<std::pair<std::string_view, int64_t>> WordAndNumber(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view rest = name.substr(dot + 1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The number must use up the whole rest: tournament.3.group.1 stops at its second dot and is
    // refused, as is a value too large for int64_t. An empty rest fails here too, so front() below
    // has a character to read.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    // RecordName's form: '-' and digits, no leading zero, no '+'.
    if (rest.front() == '+' || (rest.size() > 1 && rest[rest.front() == '-' ? 1 : 0] == '0')) {
        return std::nullopt;
    }
    return std::make_pair(name.substr(0, dot), value);
}

}  // namespace

// Updates numbers_ for one name: team.12 adds 12 to the set under team, or removes it. Names of
// another shape are ignored. An emptied set stays in the map, and Numbers then returns an empty
// list.
void SaveManager::Numbered(const std::string& text, bool present) const {
    const auto parsed = WordAndNumber(text);
    if (!parsed) return;
    auto it = numbers_.find(parsed->first);
    if (present) {
        if (it == numbers_.end()) it = numbers_.emplace(std::string(parsed->first), std::set<int64_t>{}).first;
        it->second.insert(parsed->second);
    } else if (it != numbers_.end()) {
        it->second.erase(parsed->second);
    }
}

std::filesystem::path SaveManager::SaveFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / directory;
}

SaveManager::SaveManager(SettingsStore& store) : store_(store) {}

// Decides which names are kept in memory. Statistics lines start with a number, and matchres and
// index are not in the word list, so none of these count.
bool SaveManager::IsCareerRecord(const RecordName& name) {
    if (name.Parts().empty() || name.Parts().front().IsNumber()) return false;
    const std::string& word = name.Parts().front().Text();
    return std::any_of(kCareerWords.begin(), kCareerWords.end(),
                       [&](const char* w) { return word == w; });
}

// Reads the store once; later calls return the same map until Forget drops it. It also fills
// damaged_ and numbers_, so a method that uses either must call it first.
const SaveManager::CareerRecords& SaveManager::Career() const {
    if (career_) return *career_;
    career_.emplace();
    for (const char* word : kCareerWords) {
        const std::string text = RecordName{word}.Text();
        auto take = [&](std::string_view name, std::span<const uint8_t> bytes) {
            // The word itself, or the word and more parts.
            if (name.size() > text.size() && name[text.size()] != '.') return;
            career_->emplace(std::string(name), RecordBytes(bytes.begin(), bytes.end()));
        };
        // A listing the disk cuts short leaves the records it could not give out as missing;
        // the first such failure is kept, so that a load can refuse to go on without them.
        if (Status listed = store_.ForEachRecord(text, take); !listed.Ok() && careerReadError_.empty()) {
            careerReadError_ = listed.error;
        }
    }
    numbers_.clear();
    for (const auto& entry : *career_) Numbered(entry.first, true);
    damaged_.clear();
    for (std::string& name : store_.DamagedRecords()) {
        if (!IsCareerRecord(RecordName::FromText(name).value_or(RecordName{}))) continue;
        // A damaged record still holds its number, so Numbers lists it, as SaveExists reports it.
        // This has to come before name is moved from.
        Numbered(name, true);
        damaged_.insert(std::move(name));
    }
    return *career_;
}

// Carries one change to the store and, for a career record, to the memory as well. Absent bytes
// mean delete. The result says what was done, for EndBatch to count.
SaveManager::Applied SaveManager::Apply(const std::string& text, bool career,
                                        std::optional<RecordBytes> bytes) {
    (void)Career();
    Applied result = Applied::Nothing;
    // A damaged record is replaced or deleted in the store whatever the memory holds.
    if (career && damaged_.erase(text) != 0) {
        if (bytes) {
            store_.SaveRecord(text, *bytes);
        } else {
            store_.DeleteRecord(text);
            Numbered(text, false);
            // Set here because a damaged record is left out of career_, so the delete branch below
            // finds no entry for it.
            result = Applied::Removed;
        }
    }
    if (career) {
        auto& known = *career_;
        auto it = known.find(text);
        if (bytes) {
            if (skipUnchanged_ && it != known.end() && it->second == *bytes) {
                result = Applied::Unchanged;
            } else {
                store_.SaveRecord(text, *bytes);
                if (it == known.end()) Numbered(text, true);
                known.insert_or_assign(text, std::move(*bytes));
                result = Applied::Written;
            }
        } else if (it != known.end()) {
            store_.DeleteRecord(text);
            known.erase(it);
            Numbered(text, false);
            result = Applied::Removed;
        }
    } else if (bytes) {
        store_.SaveRecord(text, std::move(*bytes));
        result = Applied::Written;
    } else if (store_.HasRecord(text)) {
        store_.DeleteRecord(text);
        result = Applied::Removed;
    }
    return result;
}

Status SaveManager::SaveBytes(const RecordName& name, RecordBytes bytes) {
    const bool career = IsCareerRecord(name);
    std::string text = name.Text();
    if (batch_) {
        // A record the batch has not touched and whose bytes are the stored ones: no change,
        // and nothing to remember.
        if (career && skipUnchanged_ && batch_->find(text) == batch_->end()) {
            // Reached only when the batch holds no change for this name. Had player.12 been
            // deleted earlier in the batch, skipping a save of its stored bytes would let that
            // delete go through.
            const auto& known = Career();
            if (auto it = known.find(text); it != known.end() && it->second == bytes) {
                ++batchUnchanged_;
                return Status::Success();
            }
        }
        (*batch_)[std::move(text)] = Change{std::move(bytes), career};
        return Status::Success();
    }
    Apply(text, career, std::move(bytes));
    return Status::Success();
}

Result<RecordBytes> SaveManager::LoadBytes(const RecordName& name) const {
    const std::string text = name.Text();
    auto missing = [&] { return Result<RecordBytes>::Failure("no record " + name.Readable()); };
    if (batch_) {
        if (auto it = batch_->find(text); it != batch_->end()) {
            if (!it->second.bytes) return missing();
            return Result<RecordBytes>::Success(*it->second.bytes);
        }
    }
    if (IsCareerRecord(name)) {
        const auto& known = Career();
        auto it = known.find(text);
        if (it == known.end() && damaged_.count(text) != 0) {
            return Result<RecordBytes>::Failure("record " + name.Readable() +
                                                ": its bytes do not match their checksum");
        }
        if (it == known.end()) return missing();
        return Result<RecordBytes>::Success(it->second);
    }
    Result<std::optional<RecordBytes>> stored = store_.LoadRecord(text);
    if (!stored.Ok()) return Result<RecordBytes>::Failure(stored.error);
    if (!*stored.value) return missing();
    return Result<RecordBytes>::Success(std::move(**stored.value));
}

bool SaveManager::SaveExists(const RecordName& name) const {
    const std::string text = name.Text();
    if (batch_) {
        if (auto it = batch_->find(text); it != batch_->end()) return it->second.bytes.has_value();
    }
    // Career() runs first and so fills damaged_ before it is read. A damaged record counts as
    // existing although LoadBytes fails for it.
    if (IsCareerRecord(name)) return Career().count(text) != 0 || damaged_.count(text) != 0;
    return store_.HasRecord(text);
}

Status SaveManager::DeleteFile(const RecordName& name) {
    const bool career = IsCareerRecord(name);
    if (batch_) {
        (*batch_)[name.Text()] = Change{std::nullopt, career};
        return Status::Success();
    }
    Apply(name.Text(), career, std::nullopt);
    return Status::Success();
}

Status SaveManager::DeleteAll() {
    batch_.reset();
    store_.DeleteAllRecords();
    // An empty map rather than none: the records are known to be gone, so the next use does not
    // list the store. Forget leaves none, which makes the next use read the store again.
    career_.emplace();
    careerReadError_.clear();
    damaged_.clear();
    numbers_.clear();
    ++generation_;
    return Status::Success();
}

void SaveManager::Forget() {
    batch_.reset();
    career_.reset();
    careerReadError_.clear();
    damaged_.clear();
    numbers_.clear();
    ++generation_;
}

// One career word is answered from the index, already in ascending order. Longer career prefixes
// search the memory, and other prefixes list the store. Changes waiting in a batch are not
// counted.
std::vector<int64_t> SaveManager::Numbers(const RecordName& prefix) const {
    const std::string word = prefix.Text();
    std::vector<int64_t> numbers;
    if (IsCareerRecord(prefix) && prefix.Parts().size() == 1) {
        (void)Career();
        if (auto it = numbers_.find(word); it != numbers_.end()) {
            numbers.assign(it->second.begin(), it->second.end());
        }
        return numbers;
    }
    // The dot keeps tournament.1 from also matching tournament.12.
    const std::string start = word + ".";
    auto take = [&](std::string_view name) {
        if (name.substr(0, start.size()) != start) return;
        // The stored name of a record of one word and a number is what follows the prefix.
        const auto parsed = WordAndNumber("x." + std::string(name.substr(start.size())));
        // Only a lone number after the prefix counts: for tournament.3.group, the name
        // tournament.3.group.2 gives 2 and tournament.3.group.2.match.1 gives nothing. The word is
        // not used, as it points into a temporary string that is already gone.
        if (parsed) numbers.push_back(parsed->second);
    };
    if (IsCareerRecord(prefix)) {
        const CareerRecords& known = Career();
        for (auto it = known.lower_bound(start);
             it != known.end() && it->first.compare(0, start.size(), start) == 0; ++it) {
            take(it->first);
        }
        for (const std::string& name : damaged_) take(name);
    } else {
        // Only the match records are listed here (the counter's rebuild): a listing cut short
        // gives the numbers found so far, and the rebuild then looks record by record past the
        // highest of them, so it never numbers a match onto a stored one.
        static_cast<void>(store_.ForEachRecord(
            start, [&](std::string_view name, std::span<const uint8_t>) { take(name); }, false));
    }
    // Text order puts 10 before 2, and damaged names are taken after the intact ones.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Batches do not nest: starting one while another is open discards the changes waiting there.
void SaveManager::BeginBatch() {
    batch_.emplace();
    batchUnchanged_ = 0;
}

// Applies the last change made to each name, in the order of the names rather than of the calls.
// Two saves skipped by SaveBytes and one found equal by Apply give three unchanged; deleting an
// absent record is not counted.
Status SaveManager::EndBatch() {
    if (!batch_) return Status::Failure("no batch to end");
    std::map<std::string, Change> changes = std::move(*batch_);
    batch_.reset();
    lastBatch_ = {};
    lastBatch_.unchanged = batchUnchanged_;
    for (auto& [text, change] : changes) {
        switch (Apply(text, change.career, std::move(change.bytes))) {
            case Applied::Written: ++lastBatch_.written; break;
            case Applied::Unchanged: ++lastBatch_.unchanged; break;
            case Applied::Removed: ++lastBatch_.removed; break;
            case Applied::Nothing: break;
        }
    }
    return Status::Success();
}

// Dropping the map is enough, because a waiting change touches neither store nor memory until
// EndBatch passes it to Apply.
void SaveManager::AbandonBatch() { batch_.reset(); }

}  // namespace quillor
