// Stores and reads back a best-of-three match record of three maps many times: thirty
// statistics lines, the map summary, the match's keys and the counter, with the settings store
// (which holds the records) flushed after every seven matches, a day's worth, as the game's
// day flush does. As the floor, writes and reads the same number
// of files of the same sizes with plain calls (create, write, close; open, read, close).
// The figures are per match record; the fastest of several rounds counts.
//
// To show where the time goes it also runs the match records with the settings store held in
// memory (no database, no sync), and times the store's flush on its own.

#include "RecordsBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "persistence/MatchSave.h"
#include "persistence/RecordCodec.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace quillor::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kNicknames[10] = {"Kvasir", "Ember",  "lowkey", "Tarn",  "mosswolf",
                                    "Ivar",   "Petrel", "Zoltan", "quill", "Brann"};

// A best of three that went the distance: 16-12, 13-16, 19-17.
MatchRecord BestOfThree() {
    MatchRecord match;
    match.day = 214;
    match.type = MatchType::BO3;
    match.pickbans = {Map::Mirage, Map::Dust,     Map::Inferno, Map::Nuke,
                      Map::Overpass, Map::Vertigo, Map::Ancient};
    match.roundsTeam1 = {16, 13, 19, 0, 0};
    match.roundsTeam2 = {12, 16, 17, 0, 0};
    for (int map = 0; map < 3; ++map) {
        const int32_t rounds = match.roundsTeam1[map] + match.roundsTeam2[map];
        for (int line = 0; line < 10; ++line) {
            Stat s;
            s.nickname = kNicknames[line];
            s.rounds = rounds;
            s.kills = 12 + (line * 7 + map * 3) % 14;
            s.deaths = 10 + (line * 5 + map) % 12;
            s.assists = 2 + line % 5;
            s.entries = line % 4;
            s.x1 = 6;
            s.x2 = 3;
            s.x3 = line % 2;
            s.v1 = map % 2;
            s.damage = 2100 + 37 * line + 101 * map;
            s.kast = 0.68f + 0.01f * static_cast<float>(line);
            s.CalculateRating();
            match.stats.push_back(s);
        }
    }
    return match;
}

// A fresh folder for one round, removed with everything in it afterwards.
class Scratch {
public:
    explicit Scratch(const fs::path& parent) {
        std::string pattern = (parent / "records-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct MatchTimes {
    double total = 0;   // per match record, microseconds
    double store = 0;   // storing (Save) alone
    double read = 0;    // reading back alone
    double direct = 0;  // the same files read by their known names, without probing for them
};

void Fail(const std::string& why) {
    std::cerr << "records bench: " << why << '\n';
    std::exit(1);
}

// One round of `count` match records stored and read back through MatchSave.
MatchTimes MatchRound(SettingsStore& store, const MatchRecord& match, int count) {
    constexpr int kMatchesPerDay = 7;
    SaveManager files(store);
    MemoryLog log;
    MatchSave save(store, files, log);
    if (Status s = save.ResetIndex(); !s.Ok()) Fail(s.error);

    Clock::duration storing{}, reading{}, direct{};
    std::size_t lines = 0;
    int32_t days = 0;
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        const int32_t n = save.Save(match);
        if ((i + 1) % kMatchesPerDay == 0 && !store.Write()) Fail(store.FailureReason());
        const auto t1 = Clock::now();
        days += save.GetDay(n);
        const std::array<uint8_t, 16> summary = save.LoadMapResults(n);
        for (const char* nickname : kNicknames) lines += save.LoadStats(n, nickname).size();
        const auto t2 = Clock::now();
        for (std::size_t line = 0; line < match.stats.size(); ++line) {
            const auto slot = static_cast<int32_t>(line);
            lines +=
                files.Load<Stat>(MatchSave::StatName(slot, match.stats[line].nickname, n)).Ok();
        }
        lines += files.Load<MapResult>(MatchSave::MapResultName(n)).Ok() ? 0 : 1000;
        const auto t3 = Clock::now();
        storing += t1 - t0;
        reading += t2 - t1;
        direct += t3 - t2;
        if (summary[15] != 3) Fail("map summary read back wrong");
    }
    if (lines != static_cast<std::size_t>(count) * 60 || days != count * match.day ||
        !log.warnings.empty()) {
        Fail("match records read back wrong" +
             (log.warnings.empty() ? std::string() : ": " + log.warnings.front()));
    }
    MatchTimes t;
    t.store = Micros(storing) / count;
    t.read = Micros(reading) / count;
    t.direct = Micros(direct) / count;
    t.total = t.store + t.read;
    return t;
}

// One round of the floor: the same files, written and read with plain calls.
MatchTimes FloorRound(const fs::path& folder, const std::vector<RecordBytes>& contents, int count) {
    fs::create_directories(folder);
    std::vector<uint8_t> buffer(4096);
    std::size_t bytesRead = 0;
    Clock::duration writing{}, reading{};
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        const std::string suffix = "." + std::to_string(i) + ".bin";
        for (std::size_t f = 0; f < contents.size(); ++f) {
            const std::string path = (folder / (std::to_string(f) + suffix)).string();
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0 || ::write(fd, contents[f].data(), contents[f].size()) < 0) Fail(path);
            ::close(fd);
        }
        const auto t1 = Clock::now();
        for (std::size_t f = 0; f < contents.size(); ++f) {
            const std::string path = (folder / (std::to_string(f) + suffix)).string();
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) Fail(path);
            ssize_t n = ::read(fd, buffer.data(), buffer.size());
            ::close(fd);
            if (n < 0) Fail(path);
            bytesRead += static_cast<std::size_t>(n);
        }
        writing += t1 - t0;
        reading += Clock::now() - t1;
    }
    std::size_t expected = 0;
    for (const RecordBytes& c : contents) expected += c.size();
    if (bytesRead != expected * static_cast<std::size_t>(count)) Fail("floor read back wrong");
    MatchTimes t;
    t.store = Micros(writing) / count;
    t.read = Micros(reading) / count;
    t.total = t.store + t.read;
    return t;
}

// The time of one flush of the settings store with the keys of one match pending.
double FlushRound(const fs::path& folder, int count) {
    auto opened = SqliteSettingsStore::Open((folder / SqliteSettingsStore::kFileName).string());
    if (!opened.Ok()) Fail(opened.error);
    SqliteSettingsStore& store = **opened.value;
    Clock::duration flushing{};
    for (int n = 0; n < count; ++n) {
        for (const char* key : {"day", "0rounds", "1rounds", "2rounds"}) {
            store.SetInt(MatchSave::StoredKey(MatchSave::Key({key, n})), n);
        }
        const auto t0 = Clock::now();
        if (!store.Save()) Fail(store.LastError());
        flushing += Clock::now() - t0;
    }
    return Micros(flushing) / count;
}

}  // namespace

int RunRecordsBench(const RecordsOptions& options) {
    const fs::path parent = options.dataDir ? fs::path(*options.dataDir) : fs::temp_directory_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) Fail("cannot create " + parent.string() + ": " + ec.message());

    const MatchRecord match = BestOfThree();
    // The floor's files: the thirty lines, the map summary and the counter, byte for byte.
    std::vector<RecordBytes> contents;
    for (const Stat& line : match.stats) contents.push_back(RecordCodec::Encode(line));
    {
        MapResult summary;
        summary.result[15] = 3;
        contents.push_back(RecordCodec::Encode(summary));
        contents.push_back(RecordCodec::Encode(int32_t{1000}));
    }

    const double inf = std::numeric_limits<double>::infinity();
    MatchTimes best{inf, inf, inf}, bestMemory{inf, inf, inf};
    MatchTimes floor{inf, inf, inf};
    double flush = inf;
    for (int round = 0; round < options.rounds; ++round) {
        {
            Scratch scratch(parent);
            auto opened =
                SqliteSettingsStore::Open((scratch.Path() / SqliteSettingsStore::kFileName).string());
            if (!opened.Ok()) Fail(opened.error);
            MatchTimes t = MatchRound(**opened.value, match, options.matches);
            if (t.total < best.total) best = t;
        }
        {
            Scratch scratch(parent);
            MemorySettingsStore memory;
            MatchTimes t = MatchRound(memory, match, options.matches);
            if (t.total < bestMemory.total) bestMemory = t;
        }
        {
            Scratch scratch(parent);
            MatchTimes t = FloorRound(scratch.Path() / "floor", contents, options.matches);
            if (t.total < floor.total) floor = t;
        }
        {
            Scratch scratch(parent);
            flush = std::min(flush, FlushRound(scratch.Path(), options.matches));
        }
    }

    nlohmann::json out = {
        {"match_record_us", best.total},
        {"floor_us", floor.total},
        {"ratio", best.total / floor.total},
        {"match_records", options.matches},
        {"rounds", options.rounds},
        {"store_us", best.store},
        {"read_back_us", best.read},
        {"memory_store_match_record_us", bestMemory.total},
        {"floor_write_us", floor.store},
        {"floor_read_us", floor.read},
        {"memory_store_ratio", bestMemory.total / floor.total},
        {"memory_store_store_us", bestMemory.store},
        {"memory_store_read_back_us", bestMemory.read},
        {"read_by_known_names_us", bestMemory.direct},
        {"settings_flush_us", flush},
    };
    if (options.json) {
        std::cout << out.dump() << '\n';
    } else {
        std::cout << out.dump(2) << '\n';
    }
    return 0;
}

}  // namespace quillor::bench
