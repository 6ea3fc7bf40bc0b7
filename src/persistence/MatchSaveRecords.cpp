#include "persistence/MatchSave.h"

// The numbered records of played matches: the counter "index", storing one match, and reading
// a record back (kept in memory while it is recent).

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>

#include "core/CareerState.h"

namespace quillor {

// --- The match counter ---------------------------------------------------------------------

void MatchSave::Refresh() const {
    if (generation_ == files_.Generation()) return;
    generation_ = files_.Generation();
    index_.reset();
    recent_.clear();
    loaded_.clear();
}

int32_t MatchSave::RebuildIndex(const std::string& why) const {
    const std::vector<int64_t> stored = files_.Numbers(RecordName{"matchres"});
    int64_t next = stored.empty() ? 0 : stored.back() + 1;
    // Lines of a record whose summary was lost still hold its number; so does its day key.
    while (files_.SaveExists(MapResultName(static_cast<int32_t>(next))) ||
           HasKey(Key({"day", static_cast<int32_t>(next)}))) {
        ++next;
    }
    const auto n = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
    if (n > 0) Warn("match counter " + why + "; it goes on at " + std::to_string(n));
    return n;
}

int32_t MatchSave::GetIndex() const {
    Refresh();
    if (index_) return *index_;
    const RecordName name = IndexName();
    if (!files_.SaveExists(name)) {
        index_ = RebuildIndex("missing");
        return *index_;
    }
    Result<int32_t> counter = files_.Load<int32_t>(name);
    if (!counter.Ok() || *counter.value < 0) {
        index_ = RebuildIndex("unreadable (" +
                              (counter.Ok() ? "negative: " + std::to_string(*counter.value)
                                            : counter.error) +
                              ")");
        return *index_;
    }
    // Numbering on from a counter that is behind the stored records would overwrite them.
    int32_t n = *counter.value;
    const int32_t stored = n;
    while (n < INT32_MAX && (files_.SaveExists(MapResultName(n)) || HasKey(Key({"day", n})))) ++n;
    if (n != stored) {
        Warn("match counter " + std::to_string(stored) + " is behind the stored match records; it goes on at " +
             std::to_string(n));
    }
    index_ = n;
    return n;
}

Status MatchSave::ResetIndex() {
    Refresh();
    index_ = 0;
    return files_.Save(int32_t{0}, IndexName());
}

// --- Storing a match -----------------------------------------------------------------------

MapResult MatchSave::Summary(const MatchRecord& match) {
    // The veto entries of the maps played, in map order, as far as each format goes; the
    // later maps of a series count only when their statistics lines are there.
    std::vector<int> entries;
    const std::size_t lines = match.stats.size();
    switch (match.type) {
        case MatchType::BO1:
            entries = {6};
            break;
        case MatchType::BO3:
            entries = {2, 3};
            if (lines > 20) entries.push_back(6);
            break;
        case MatchType::BO5:
            entries = {2, 3, 4};
            if (lines > 30) entries.push_back(5);
            if (lines > 40) entries.push_back(6);
            break;
    }
    MapResult summary;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        summary.result[k] = match.roundsTeam1[k];
        summary.result[5 + k] = match.roundsTeam2[k];
        summary.result[10 + k] =
            static_cast<uint8_t>(static_cast<int32_t>(match.pickbans[entries[k]]));
    }
    summary.result[15] = static_cast<uint8_t>(entries.size());
    return summary;
}

int32_t MatchSave::Save(const MatchRecord& match) {
    isLoading = true;
    const int32_t n = GetIndex();

    SetInt(Key({"day", n}), match.day);
    for (int map = 0; map < MatchRecord::kMaxMaps; ++map) {
        const std::size_t first = static_cast<std::size_t>(map * MatchRecord::kLinesPerMap);
        if (match.stats.size() <= first) break;
        SetInt(Key({map, "rounds", n}), match.stats[first].rounds);
    }

    // The summary, the lines and the counter reach the disk in one transaction with the day's
    // flush (or the career save's, whichever comes first), so a record is stored whole or not
    // at all, and never without the counter that says it exists.
    RecentMatch kept;
    kept.day = match.day;
    kept.summary = Summary(match);
    kept.lines = match.stats;
    // A write the store refuses is remembered for the next career save to report; the counter
    // still moves on, as the players' lists already hold n.
    auto keep = [&](Status written) {
        if (written.Ok()) return;
        Warn("match record " + std::to_string(n) + " not stored whole: " + written.error);
        if (unstored_.Ok()) unstored_ = std::move(written);
    };
    keep(files_.Save(kept.summary, MapResultName(n)));
    for (std::size_t i = 0; i < match.stats.size(); ++i) {
        const Stat& line = match.stats[i];
        keep(files_.Save(line, StatName(static_cast<int32_t>(i), line.nickname, n)));
    }
    keep(files_.Save(n + 1, IndexName()));
    index_ = n + 1;
    recent_.insert_or_assign(n, std::move(kept));
    Forget(match.day - kRecentDays);
    isLoading = false;
    return n;
}

Status MatchSave::TakeUnstored() {
    Status failure = std::move(unstored_);
    unstored_ = Status::Success();
    return failure;
}

// --- Reading a match record ----------------------------------------------------------------

void MatchSave::Forget(int32_t beforeDay) const {
    // Days never go back as the numbers go up, so the old records are the first ones.
    while (!recent_.empty() && recent_.begin()->second.day < beforeDay) recent_.erase(recent_.begin());
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        it = it->second.day < beforeDay ? loaded_.erase(it) : std::next(it);
    }
}

int32_t MatchSave::GetDay(int32_t indexer) const {
    Refresh();
    if (auto it = recent_.find(indexer); it != recent_.end()) return it->second.day;
    return GetInt(Key({"day", indexer}));
}

std::vector<Stat> MatchSave::LoadStats(int32_t indexer, const std::string& nickname) const {
    Refresh();
    if (auto it = recent_.find(indexer); it != recent_.end()) {
        const RecentMatch& match = it->second;
        std::vector<Stat> lines;
        const std::size_t perMap = MatchRecord::kLinesPerMap;
        for (std::size_t slot = 0; slot < perMap && slot < match.lines.size(); ++slot) {
            if (match.lines[slot].nickname != nickname) continue;
            for (std::size_t line = slot; line < match.lines.size(); line += perMap) {
                lines.push_back(match.lines[line]);
                lines.back().day = match.day;
            }
            break;
        }
        return lines;
    }
    const auto key = std::make_pair(indexer, nickname);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.lines;
    std::vector<Stat> lines = LoadStatsFromStore(indexer, nickname);
    const int32_t day = GetDay(indexer);
    if (day >= CareerState::day - kRecentDays) {
        Forget(CareerState::day - kRecentDays);
        loaded_.emplace(key, LoadedLines{day, lines});
    }
    return lines;
}

std::vector<Stat> MatchSave::LoadStatsFromStore(int32_t indexer, const std::string& nickname) const {
    std::vector<Stat> lines;
    int32_t slot = -1;
    for (int32_t s = 0; s < MatchRecord::kLinesPerMap; ++s) {
        if (files_.SaveExists(StatName(s, nickname, indexer))) {
            slot = s;
            break;
        }
    }
    if (slot < 0) return lines;

    int32_t maps = 1;
    for (int32_t m = MatchRecord::kMaxMaps; m > 1; --m) {
        if (files_.SaveExists(StatName(slot + (m - 1) * MatchRecord::kLinesPerMap, nickname,
                                       indexer))) {
            maps = m;
            break;
        }
    }

    const int32_t day = GetDay(indexer);
    for (int32_t m = 0; m < maps; ++m) {
        Result<Stat> line =
            files_.Load<Stat>(StatName(slot + m * MatchRecord::kLinesPerMap, nickname, indexer));
        if (!line.Ok()) {
            Warn("statistics line skipped: " + line.error);
            continue;
        }
        line.value->day = day;
        lines.push_back(std::move(*line.value));
    }
    return lines;
}

// The slot of a player's first line: 0-4 the first team's line-up, 5-9 the second's.
int MatchSave::SideOf(int32_t indexer, const std::string& nickname) const {
    Refresh();
    const int32_t half = MatchRecord::kLinesPerMap / 2;
    if (auto it = recent_.find(indexer); it != recent_.end()) {
        const std::vector<Stat>& lines = it->second.lines;
        for (std::size_t slot = 0; slot < MatchRecord::kLinesPerMap && slot < lines.size(); ++slot) {
            if (lines[slot].nickname == nickname) return static_cast<int32_t>(slot) < half ? 1 : 2;
        }
        return 0;
    }
    for (int32_t slot = 0; slot < MatchRecord::kLinesPerMap; ++slot) {
        if (files_.SaveExists(StatName(slot, nickname, indexer))) return slot < half ? 1 : 2;
    }
    return 0;
}

std::array<uint8_t, 16> MatchSave::LoadMapResults(int32_t indexer) const {
    Refresh();
    if (auto it = recent_.find(indexer); it != recent_.end()) return it->second.summary.result;
    Result<MapResult> summary = files_.Load<MapResult>(MapResultName(indexer));
    if (!summary.Ok()) {
        Warn("map summary unreadable: " + summary.error);
        return {};
    }
    return summary.value->result;
}

}  // namespace quillor
