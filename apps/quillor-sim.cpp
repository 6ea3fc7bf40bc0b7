// quillor-sim: the headless tools of the game.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "SimArguments.h"
#include "SimBalance.h"
#include "SimCareer.h"
#include "SimSave.h"
#include "career/CareerStore.h"
#include "career/Manager.h"
#include "competitions/Events.h"
#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Teams.h"
#include "core/WorldData.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/CareerSlots.h"
#include "platform/FaultInjection.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ScratchFolder.h"
#include "platform/Scheduler.h"
#include "platform/SeededRandom.h"
#include "platform/Sha256.h"
#include "platform/SqliteSettingsStore.h"
#include "ui/text/TranslateObject.h"
#include "ui/framework/UiData.h"

namespace {

using quillor::Teams;
using Json = nlohmann::json;

// Makes the number behind an enumerator explicit for the JSON, since a scoped enum does not turn
// into an int by itself. WorldJson uses it for role, activity, nationality and language, so the
// output carries plain numbers rather than words.
template <typename E>
int Number(E value) {
    return static_cast<int>(value);
}

// The world as the registry builds it at start-up: teams in registry order with their
// ranking place and rosters (the team's players in pool order), and every pool entry with its
// derived skills and value.
Json WorldJson(const Teams& registry) {
    // Json keeps its keys sorted, so the fields come out in alphabetical order whatever order they
    // are written in here; MatchJson and RunCalendar use OrderedJson for a chosen order. The
    // registry must have been through SetUp first, because the derived skills and values are read
    // as they stand.
    Json teams = Json::array();
    for (std::size_t t = 0; t < registry.teams.size(); ++t) {
        const quillor::Team& team = *registry.teams[t];
        Json roster = Json::array();
        // Players are referred to by nickname alone; their full entries stand in the separate
        // players list, so a reader joins the two by nickname.
        for (const auto& player : team.players) roster.push_back(player->nickname);
        teams.push_back({{"index", t},
                         {"name", team.teamName},
                         {"points", team.points},
                         {"money", team.money},
                         {"place1st", team.place1st},
                         {"place2nd", team.place2nd},
                         {"place3rd", team.place3rd},
                         {"rankingPlace", registry.GetTeamPlacement(team.teamName)},
                         {"players", roster}});
    }
    Json players = Json::array();
    const auto& pool = registry.playersInfo.players;
    // Entry 0 is the pool's blank placeholder: derived like every entry but never a player, so
    // it is printed blank rather than with the skills rolled around a strength of 0.
    for (std::size_t p = 0; p < pool.size(); ++p) {
        // The blank entry keeps its place in the list, so that a player's position in the printed
        // array equals its pool index. It spells out the same keys as a real player below; a key
        // added there belongs here too.
        if (p == 0) {
            players.push_back({{"index", 0},        {"nickname", ""}, {"teamName", ""},
                               {"role", 0},         {"activity", 0},  {"nationality", 0},
                               {"language", 0},     {"age", 0},       {"strength", 0},
                               {"awp", 0},          {"rifle", 0},     {"entring", 0},
                               {"clutching", 0},    {"ct", 0},        {"t", 0},
                               {"killing", 0},      {"value", 0}});
            continue;
        }
        const quillor::Player& player = *pool[p];
        // index is the position in the pool, not a place within the team. GetValue is asked for at
        // print time, while the skills are the stored fields that SetUp left behind.
        players.push_back({{"index", p},
                           {"nickname", player.nickname},
                           {"teamName", player.teamName},
                           {"role", Number(player.role)},
                           {"activity", Number(player.activity)},
                           {"nationality", Number(player.nationality)},
                           {"language", Number(player.language)},
                           {"age", player.age},
                           {"strength", player.strength},
                           {"awp", player.awp},
                           {"rifle", player.rifle},
                           {"entring", player.entring},
                           {"clutching", player.clutching},
                           {"ct", player.ct},
                           {"t", player.t},
                           {"killing", player.killing},
                           {"value", player.GetValue()}});
    }
    return {{"teams", teams}, {"players", players}};
}

// A short readable listing for a person at a terminal: the ranking.
void PrintWorld(const Teams& registry, std::size_t nicknameCount) {
    // One is taken off for the blank entry 0 of the pool, so a pool of 501 entries is announced as
    // 500 players. This counts on entry 0 being there: on an empty pool the unsigned subtraction
    // would wrap to a huge number.
    std::cout << registry.teams.size() << " teams, " << registry.playersInfo.players.size() - 1
              << " players, " << nicknameCount << " nicknames for generated players\n";
    // Places run from 0 inside the registry and from 1 on the screen. GetTeamPlacement with a
    // number gives the team at that place, the reverse of the call by name in WorldJson.
    for (int place = 0; place < registry.RankingSize(); ++place) {
        const quillor::Team& team = *registry.GetTeamPlacement(place);
        std::cout << place + 1 << '\t' << team.teamName << '\t' << team.points << " pts\t"
                  << team.money << " $\t" << team.players.size() << " players\n";
    }
}

// --- matches ---------------------------------------------------------------------------------

// The host of a simulated match: keeps the result handed to the tournament, ignores the rest.
class SimHost final : public quillor::MatchHost {
public:
    void AdaptiveDifficultyChange(bool) override {}
    // The outcome is copied, so it can still be read once the match has moved on. A later call
    // would replace an earlier one, which is why RunMatches makes a new host for each match.
    void SendResult(int32_t, const quillor::MatchOutcome& outcome) override { result = outcome; }
    std::string TournamentTitle(int32_t) const override { return "Simulation"; }
    void PublishHeadline(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}

    // Empty until the match reports its end; RunMatches takes an empty result as a match that did
    // not finish.
    std::optional<quillor::MatchOutcome> result;
};


// The settings of the matches subcommand, filled in by the command line parser in main. The
// defaults here apply when an option is left out. type is one of bo1, bo3 and bo5, which the
// parser checks; RunMatches plays a word it does not know as bo3.
struct MatchesOptions {
    int count = 1;
    uint64_t seed = 1;
    std::string type = "bo3";
    bool json = false;
};

// One played match as JSON: teams, format, veto, the rounds of each map, the winner's team
// number, and every statistics line read back from the store, map by map, team1's five first.
// Keys in the order listed, which is easier to read than sorted ones.
using OrderedJson = nlohmann::ordered_json;

// Works only on a finished match, since the map summary and the statistics are read from the store
// under match.returnValue and not from the match itself. Both teams need at least five players, as
// the first five of each are looked up without a check.
OrderedJson MatchJson(const quillor::Match& match, const quillor::MatchSave& save) {
    // The stored map summary: rounds of team1 in 0-4, of team2 in 5-9, the maps in 10-14.
    const std::array<uint8_t, 16> summary = save.LoadMapResults(match.returnValue);
    OrderedJson maps = OrderedJson::array();
    // Entry 15 holds the number of maps played, capped at 5 because each block of the summary has
    // five places. With summary[15] at 2, the second map (n = 1) takes its rounds from entries 1
    // and 6 and its map number from entry 11.
    for (std::size_t n = 0; n < summary[15] && n < 5; ++n) {
        maps.push_back(
            {{"map", summary[10 + n]}, {"rounds1", summary[n]}, {"rounds2", summary[5 + n]}});
    }

    OrderedJson players = OrderedJson::array();
    // One entry per player, each holding that player's lines map by map. The slot is (team - 1) *
    // 5 + p, so the third player of team 2 sits in slot 7; the loop below tells the teams apart by
    // slot < 5 and relies on this order.
    std::vector<std::vector<quillor::Stat>> lines;
    for (int team = 1; team <= 2; ++team) {
        const quillor::Team& side = team == 1 ? *match.team1 : *match.team2;
        for (int p = 0; p < 5; ++p) {
            lines.push_back(save.LoadStats(match.returnValue, side.players[p]->nickname));
        }
    }
    // The maps are the outer loop, so all ten players of map 0 come before those of map 1. Each
    // player's lines are taken to be in the order the maps were played, since n indexes both.
    for (std::size_t n = 0; n < maps.size(); ++n) {
        for (std::size_t slot = 0; slot < lines.size(); ++slot) {
            if (n >= lines[slot].size()) continue;  // a line the store lost (reported on stderr)
            const quillor::Stat& s = lines[slot][n];
            players.push_back({{"nickname", s.nickname}, {"team", slot < 5 ? 1 : 2},
                               {"map", n},           {"rounds", s.rounds},
                               {"kills", s.kills},   {"deaths", s.deaths},
                               {"assists", s.assists}, {"entries", s.entries},
                               {"damage", s.damage}, {"kast", s.kast},
                               {"rating", s.rating}, {"impact", s.impact},
                               {"x1", s.x1},         {"x2", s.x2},
                               {"x3", s.x3},         {"x4", s.x4},
                               {"x5", s.x5},         {"v1", s.v1},
                               {"v2", s.v2},         {"v3", s.v3},
                               {"v4", s.v4},         {"v5", s.v5}});
        }
    }
    // Indexed by the number of the match type, so the words must stay in the order of the
    // MatchType values.
    static const char* const kTypes[] = {"bo1", "bo3", "bo5"};
    // match.winner is not itself a team number: values up to 5 are printed as team 1 and values
    // from 6 on as team 2.
    return {{"team1", match.team1->teamName},
            {"team2", match.team2->teamName},
            {"type", kTypes[static_cast<int>(match.type)]},
            {"pickbans", match.pickbans},
            {"maps", maps},
            {"winner", match.winner <= 5 ? 1 : 2},
            {"players", players}};
}

// Plays `count` skipped matches between two different computer-run teams of the world, each
// drawn with the seed after the world is set up, with the computer veto; the records go to
// the store of the data folder.
int RunMatches(const MatchesOptions& options, const std::string& worldDir,
               const std::string& dataDir) {
    const quillor::WorldDataResult loaded = quillor::LoadWorldData(worldDir);
    if (!loaded) {
        std::cerr << loaded.error << '\n';
        return 1;
    }
    Teams registry = Teams::FromWorldData(*loaded.data);
    // One generator runs on from the set-up of the world through every draw of teams, veto and
    // match. The same seed therefore repeats a run, and one extra draw anywhere shifts everything
    // that comes after it.
    quillor::SeededRandom random(options.seed);
    registry.SetUp(random);

    // Teams that can field a line-up (the placeholder never plays).
    std::vector<std::shared_ptr<quillor::Team>> playable;
    // Starts at 1 to pass over the placeholder team. The limit of five matches the five players
    // per side that MatchJson reads without a check.
    for (std::size_t t = 1; t < registry.teams.size(); ++t) {
        if (registry.teams[t]->players.size() >= 5) playable.push_back(registry.teams[t]);
    }
    // With a single team the draw of a second, different one further down would never end, so the
    // run stops here before a match is set up.
    if (playable.size() < 2) {
        std::cerr << "the world has fewer than two teams with five players\n";
        return 1;
    }

    quillor::ScratchFolder scratch("quillor-sim");
    const std::filesystem::path folder =
        dataDir.empty() ? scratch.Path() : std::filesystem::path(dataDir);
    if (folder.empty()) {
        std::cerr << "no temporary folder for the match records\n";
        return 1;
    }
    std::unique_ptr<quillor::SettingsStore> settings;
    // Without a data folder the records live in memory and are gone when the process ends. With
    // one they go to a database there that stays, and that later runs on the same folder open
    // again.
    if (dataDir.empty()) {
        settings = std::make_unique<quillor::MemorySettingsStore>();
    } else {
        std::filesystem::create_directories(folder);
        auto opened = quillor::SqliteSettingsStore::Open(
            (folder / quillor::SqliteSettingsStore::kFileName).string());
        if (!opened.Ok()) {
            std::cerr << opened.error << '\n';
            return 1;
        }
        settings = std::move(*opened.value);
    }
    // files and save work on *settings, so the store has to be declared before them: locals are
    // destroyed in reverse order, and it then outlives both.
    quillor::SaveManager files(*settings);
    quillor::StderrLog log;
    quillor::MatchSave save(*settings, files, log);

    // bo3 is the starting value, so only the other two words need a test. The words were checked
    // by the parser.
    quillor::MatchType type = quillor::MatchType::BO3;
    if (options.type == "bo1") type = quillor::MatchType::BO1;
    if (options.type == "bo5") type = quillor::MatchType::BO5;

    quillor::Scheduler scheduler;
    // The draws below use this as an upper bound that is itself left out: with 40 teams they must
    // give 0 to 39, because the number indexes playable directly.
    const auto count = static_cast<int32_t>(playable.size());
    for (int m = 0; m < options.count; ++m) {
        // The second team is drawn again until it differs from the first. Each repeated draw uses
        // up a number of the generator, so even a clash changes what the following matches get.
        const int32_t first = random.Int(0, count);
        int32_t second = first;
        while (second == first) second = random.Int(0, count);

        // Host and match are new for each round of the loop, while the random source, the store
        // and the registry are shared, so what a match writes to those is there for the next one.
        SimHost host;
        quillor::Match match(random, scheduler, save, host, nullptr);
        match.team1 = playable[static_cast<std::size_t>(first)];
        match.team2 = playable[static_cast<std::size_t>(second)];
        match.type = type;
        match.registry = &registry;
        // The teams, the type and the registry are set before the pick starts, then veto and play
        // follow in that order. No career is loaded here, so the day is simply what CareerState
        // holds at the time.
        match.StartPick(quillor::CareerState::day, 0);
        match.VetoCPU();
        match.SimulateMatch(true);
        // The scheduler is not run by this loop, so the match has to be over when SimulateMatch
        // returns. Both signs are asked for: the match no longer going, and a result handed to the
        // host. The first match that fails ends the run, without the Save at the end.
        if (match.matchGoing || !host.result) {
            std::cerr << "match " << m << " did not finish\n";
            return 1;
        }
        const OrderedJson line = MatchJson(match, save);
        if (options.json) {
            std::cout << line.dump() << '\n';
        } else {
            std::cout << match.team1->teamName << " - " << match.team2->teamName << '\t';
            // The second team's rounds are read by the same index, so both lists must have one
            // entry per map. int{} makes a byte-sized count print as a number; as a character, 13
            // would come out as a carriage return.
            for (std::size_t n = 0; n < match.maproundst1.size(); ++n) {
                std::cout << ' ' << int{match.maproundst1[n]} << ':' << int{match.maproundst2[n]};
            }
            std::cout << '\n';
        }
    }
    // Reached only when every match has finished. The matches are already printed by now, so an
    // exit code of 1 can follow a complete listing: it then means the records were not kept, not
    // that play failed.
    if (!settings->Save()) {
        std::cerr << "the match records could not be stored: " << settings->FailureReason() << '\n';
        return 1;
    }
    return 0;
}

// The calendar as a new career generates it, entry by entry in calendar order. The logo keys
// are those of the interface data that have a picture; an entry without one has none (null).
int RunCalendar(int years, uint64_t seed, bool json, const std::string& worldDir) {
    const quillor::UiDataResult ui = quillor::LoadUiData(worldDir);
    if (!ui.data) {
        std::cerr << ui.error << '\n';
        return 1;
    }
    // The keys go to Events before anything is generated, so that each tournament's logo can be
    // matched with the pictures there are.
    std::vector<std::string> logoKeys;
    for (const auto& logo : ui.data->tournamentIDs) logoKeys.push_back(logo.name);
    quillor::Events events(logoKeys);
    quillor::SeededRandom random(seed);
    // The cast loses nothing because main accepts only 0 to 255 years; 256 would wrap round to 0.
    events.GenerateTournaments(static_cast<uint8_t>(years), random);

    OrderedJson list = OrderedJson::array();
    const auto& entries = events.GetTournaments();
    // The index printed here is the position in the generated list. In the text form a line with
    // unlockEvent 12 ends in "feeds 12"; a negative value means that there is nothing to feed,
    // while 0 is a proper entry.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const quillor::Tournament& t = *entries[i];
        if (!json) {
            std::cout << i << '\t' << t.day << '\t' << t.type << '\t' << t.title << '\t'
                      << t.prizePool << " $\t" << int{t.majorPoints} << " MP"
                      << (t.unlockEvent >= 0 ? "\tfeeds " + std::to_string(t.unlockEvent) : "")
                      << '\n';
            continue;
        }
        // All entries are gathered first and printed after the loop as one array on one line,
        // unlike the text form, which prints as it goes. unlockEvent is passed on raw here, so a
        // negative number reaches the reader.
        list.push_back({{"index", i},
                        {"title", t.title},
                        {"type", t.type},
                        {"tier", t.tier},
                        {"btype", t.btype},
                        {"open", t.open},
                        {"day", t.day},
                        {"prizePool", t.prizePool},
                        {"majorPoints", t.majorPoints},
                        {"unlockEvent", t.unlockEvent},
                        {"isMajor", t.isMajor},
                        {"logo", t.logo.empty() ? OrderedJson(nullptr) : OrderedJson(t.logo)}});
    }
    if (json) std::cout << list.dump() << '\n';
    return 0;
}


// --- save-fault-probe (hidden) --------------------------------------------------------------
// The helper of the crash test of the career save. Steps on one data folder:
//   old     a new career with a one-year calendar and an academy of two, saved;
//   settle  the saved career loaded, its ranking rebuilt (as the next day would) and saved
//           again. A load re-derives every player's skills and gives main events their empty
//           final, so the first save after a load rewrites those records; what it saves is the
//           career "new" starts from;
//   new     the same load and save, then the career changed in every kind of record (players,
//           a new player, the ranking, an academy youngster fewer, tournaments, keys) and saved
//           again; with QUILLOR_FAULT_AFTER_WRITES=k that last save dies at its k-th write or
//           flush (the switch is armed just before it);
//   check   the saved career loaded (finishing or discarding an interrupted save first).
// Each prints one JSON object: "fingerprint", a digest of the whole loaded career, "warnings",
// the log's warnings, and "events", the rows the store wrote and its flushes in the step's last
// save.

// A controller on a headless platform over the data folder, with its career store.
class ProbeCareer {
public:
    // The order matters: the platform gets its random source, store and log before the manager is
    // built on it, and the teams are set up before the store of the career is made from the
    // manager's parts. A database that cannot be opened throws, so no half-built object is left to
    // use.
    ProbeCareer(const std::filesystem::path& folder, const quillor::UiData& ui,
                const quillor::WorldData& world, uint64_t seed) {
        platform.dataFolder = folder;
        platform.random = std::make_unique<quillor::SeededRandom>(seed);
        std::filesystem::create_directories(folder);
        auto opened = quillor::SqliteSettingsStore::Open(
            (folder / quillor::SqliteSettingsStore::kFileName).string());
        if (!opened.Ok()) throw std::runtime_error(opened.error);
        platform.settings = std::move(*opened.value);
        auto memoryLog = std::make_unique<quillor::MemoryLog>();
        // The pointer is taken before the ownership moves to the platform. It is kept as the
        // concrete type because the step's output reads the warnings from it.
        log = memoryLog.get();
        platform.log = std::move(memoryLog);
        manager = std::make_unique<quillor::Manager>(platform, ui, world);
        manager->definedTeams.SetUp(*platform.random);
        quillor::Manager& m = *manager;
        // The career store is put together from the manager's own parts, so loading and saving
        // work on the same players, teams and events that Fingerprint reads and ChangeCareer
        // alters.
        store = std::make_unique<quillor::CareerStore>(quillor::CareerStore::Parts{
            m.matchSave, m.saveManager, m.definedTeams, m.myTeam, m.events, m.tournamentRecords,
            *platform.audio, *platform.random, *platform.log, m.history,
            &m.winsloses, &m.winslosesIndex});
        m.myTeam = m.definedTeams.teams[quillor::Manager::kDefaultTeamEntry];
    }
    ~ProbeCareer() {
        // The routines are stopped while the screens still exist, then the manager goes while the
        // platform it was built on is still whole. The scheduler is cleared after that, so no
        // entry left in it can run against a manager that is gone.
        manager->screens.StopRoutines();
        manager.reset();
        platform.scheduler.Clear();
    }
    ProbeCareer(const ProbeCareer&) = delete;
    ProbeCareer& operator=(const ProbeCareer&) = delete;

    // Every value a load restores, digested in a fixed order.
    std::string Fingerprint() const {
        using quillor::CareerState;
        using quillor::RecordCodec;
        // Everything is appended to one text and digested at the end. The separators keep
        // neighbouring numbers apart: without the comma, 1 and 23 would give the same text as 12
        // and 3. Order counts too, so two careers match only if their players, teams and
        // tournaments stand in the same order.
        std::string text;
        auto add = [&text](const quillor::RecordBytes& bytes) {
            text.append(bytes.begin(), bytes.end());
            text += '|';
        };
        // The braced list needs a single type, hence the int32_t{...} around the values of other
        // types. The volume enters as whole hundredths, 0.3 as 30, so tiny rounding differences do
        // not change the digest. CareerState and the language are static, shared by the whole
        // process and not held by this object.
        for (int32_t v : {CareerState::day, CareerState::stage, CareerState::stagexp,
                          CareerState::sponsorKarma, CareerState::influence,
                          CareerState::tournamentList, int32_t{CareerState::rateSetting},
                          int32_t{CareerState::skipResults}, int32_t{CareerState::difficulty},
                          static_cast<int32_t>(quillor::TranslateObject::language),
                          static_cast<int32_t>(platform.audio->Volume() * 100.0f)}) {
            text += std::to_string(v) + ',';
        }
        text += manager->myTeam->teamName + '|';
        for (const auto& player : manager->definedPlayers.players) add(RecordCodec::Encode(player->ToInfo(true)));
        for (const auto& team : manager->definedTeams.teams) {
            add(RecordCodec::Encode(team->ToInfo()));
            // A team without an academy adds nothing more, so gaining or losing one changes the
            // digest as well.
            if (!team->academy) continue;
            add(RecordCodec::Encode(team->academy->ToInfo()));
            for (const auto& youngster : team->academy->players) {
                add(RecordCodec::Encode(youngster->ToInfo(false)));
            }
        }
        // A tournament counts by title, day, prize pool and state. The changes that ChangeCareer
        // makes to tournaments, to a prize pool and a title, are therefore visible in the digest.
        for (const auto& t : manager->events.GetTournaments()) {
            text += t->title + ',' + std::to_string(t->day) + ',' + std::to_string(t->prizePool) +
                    ',' + std::to_string(t->state) + '|';
        }
        return quillor::Sha256::Hex(text);
    }

    // Running totals of the store since it was opened, rows written plus flushes. One reading
    // means little: RunSaveFaultProbe takes one before and one after the last save and prints the
    // difference.
    int64_t Events() const {
        return platform.settings->RowWriteCount() + platform.settings->FlushCount();
    }

    // Declared first and so destroyed last, after the manager and store that were built on it. log
    // below points into it and owns nothing.
    quillor::Platform platform;
    quillor::MemoryLog* log = nullptr;
    std::unique_ptr<quillor::Manager> manager;
    std::unique_ptr<quillor::CareerStore> store;
};

// The changes of step "new", touching every kind of record the save writes.
void ChangeCareer(ProbeCareer& career) {
    // The fixed positions used below need a world with at least 10 teams and 8 pool entries, and a
    // first tournament list of at least 5. They are constants so that each run of the step makes
    // the same changes.
    quillor::Manager& m = *career.manager;
    quillor::CareerState::day += 7;
    quillor::CareerState::stage = 1;
    quillor::CareerState::stagexp += 500;
    quillor::TranslateObject::language = quillor::Language::Russian;
    m.settings.SoundSetting(0.3f);
    m.myTeam = m.definedTeams.teams[5];
    auto& pool = m.definedPlayers.players;
    // Arithmetic on a byte is done as int, hence the casts back. Halving the awp skill rounds
    // down: 71 becomes 35.
    pool[1]->age = static_cast<uint8_t>(pool[1]->age + 1);
    pool[7]->awp = static_cast<uint8_t>(pool[7]->awp / 2);
    // A full copy of an existing player, so every field holds a plausible value and the renaming
    // leaves pool[2] alone. The new nickname and team are set before AddPlayer sees it.
    auto newcomer = std::make_shared<quillor::Player>(*pool[2]);
    newcomer->nickname = "probeNewcomer";
    newcomer->teamName = quillor::kFreeTeamName;
    m.definedPlayers.AddPlayer(newcomer);
    // Two teams trade places in the ranking, so both team files change.
    m.definedTeams.teams[9]->points = static_cast<int16_t>(m.definedTeams.teams[8]->points + 1);
    m.definedTeams.teams[3]->money += 12345;
    // The ranking is rebuilt only after the points have changed; before this call it still shows
    // the old places.
    m.definedTeams.GroupTeams();
    // Only the first academy with at least two youngsters is changed, so one always remains: the
    // pair made by step "old" becomes a single youngster. Where no academy has two, this part
    // changes nothing.
    for (const auto& team : m.definedTeams.teams) {
        if (!team->academy || team->academy->players.size() < 2) continue;
        team->academy->players.pop_back();
        team->academy->Shift(1);
        break;
    }
    m.events.tournamentList1[3]->prizePool += 1000;
    m.events.tournamentList1[4]->title += " II";
}

// Runs one step and exits with 0 when its JSON was printed, 1 when the world, the load or a save
// failed, and 2 when the fault switch could not be set. main allows only the four step names; the
// code itself treats any word other than old, new and check like settle.
int RunSaveFaultProbe(const std::string& step, const std::string& dataDir, uint64_t seed,
                      const std::string& worldDir) {
    const quillor::WorldDataResult world = quillor::LoadWorldData(worldDir);
    const quillor::UiDataResult ui = quillor::LoadUiData(worldDir);
    if (!world || !ui.data) {
        std::cerr << (world ? ui.error : world.error) << '\n';
        return 1;
    }
    ProbeCareer career(dataDir, *ui.data, *world.data, seed);
    quillor::Manager& m = *career.manager;
    // The only step that does not load: it starts from the career ProbeCareer has just set up. The
    // academy gets two youngsters because ChangeCareer needs that many to be able to take one
    // away.
    if (step == "old") {
        m.events.GenerateTournaments(1, *career.platform.random);
        quillor::CareerState::day = 12;
        auto academy = std::make_shared<quillor::Academy>();
        for (const char* nickname : {"probeKid", "probeLad"}) {
            academy->CreatePlayer(*career.platform.random, m.definedTeams, nickname,
                                  quillor::Role::Entry, quillor::Activity::Neutral,
                                  quillor::Nation::Danish, 70);
        }
        m.definedTeams.teams[1]->academy = academy;
    } else {
        if (const auto loaded = career.store->LoadGame(); !loaded.Ok()) {
            std::cerr << loaded.error << '\n';
            return 1;
        }
        // check leaves the career exactly as it was loaded, so its fingerprint tells what is
        // stored. The other two rebuild the ranking before they save.
        if (step != "check") m.definedTeams.GroupTeams();
    }
    // This first save puts the career on disk in the state that settle leaves. The switch is set
    // only afterwards, so the writes of this save do not count towards k and the changes are all
    // still unsaved when the counting starts.
    if (step == "new") {
        if (quillor::Status s = career.store->SaveGame(); !s.Ok()) {
            std::cerr << s.error << '\n';
            return 1;
        }
        ChangeCareer(career);
        auto k = quillor::FaultInjection::InstallFromEnvironment(*career.platform.settings);
        if (!k.Ok()) {
            std::cerr << k.error << '\n';
            return 2;
        }
    }
    // Read after the first save of "new", so that events covers the last save alone. For check no
    // save lies between the two readings.
    const int64_t before = career.Events();
    if (step != "check") {
        if (quillor::Status s = career.store->SaveGame(); !s.Ok()) {
            std::cerr << s.error << '\n';
            return 1;
        }
    }
    // The fingerprint is taken from the career in memory after the save, not read back. Running
    // check on the same folder afterwards loads it afresh, and the two digests can be compared.
    OrderedJson out = {{"fingerprint", career.Fingerprint()},
                       {"warnings", career.log->warnings},
                       {"events", career.Events() - before},
                       {"players", m.definedPlayers.players.size()},
                       {"tournaments", m.events.GetTournaments().size()},
                       {"day", quillor::CareerState::day}};
    std::cout << out.dump() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quillor headless tools"};
    app.require_subcommand(1);

    // Folders shared by the subcommands: the user data folder (saves, settings) and the initial
    // world data.
    std::string dataDir;
    // Every --world-dir option writes to this one variable, so the default is set once here and
    // holds for whichever subcommand is given none.
    std::string worldDir = quillor::DefaultWorldDir();
    // Seeds are any 64-bit whole number; "-1" is refused rather than wrapped.
    const CLI::Validator seedRange = quillor::WholeNumber(0, UINT64_MAX);

    CLI::App* world = app.add_subcommand("world", "Print the initial world: teams and players");
    bool asJson = false;
    world->add_flag("--json", asJson,
                    "Print as JSON. Pool entry 0, the blank placeholder that is never saved, is "
                    "printed with an empty nickname and team and every number 0");
    world->add_option("--data-dir", dataDir, "Not used: the initial world needs no user data");
    world->add_option("--world-dir", worldDir, "Folder of the initial world data");
    uint64_t seed = 1;
    world->add_option("--seed", seed, "Seed of the random source that derives the players")
        ->check(seedRange);

    CLI::App* matches =
        app.add_subcommand("matches", "Play skipped matches between computer-run teams");
    MatchesOptions matchOptions;
    matches->add_option("--count", matchOptions.count, "Number of matches")
        ->check(quillor::WholeNumber(0, 1'000'000));
    matches->add_option("--seed", matchOptions.seed, "Seed of the world and of every match")
        ->check(seedRange);
    matches->add_option("--type", matchOptions.type, "Format of the matches")
        ->check(CLI::IsMember({"bo1", "bo3", "bo5"}));
    matches->add_flag("--json", matchOptions.json, "Print one JSON object per match");
    matches->add_option("--data-dir", dataDir,
                        "Folder the match records are stored in (default: a temporary folder, "
                        "never the career's data folder of QUILLOR_DATA_DIR)");
    matches->add_option("--world-dir", worldDir, "Folder of the initial world data");

    CLI::App* calendar =
        app.add_subcommand("calendar", "Print the event calendar a new career generates");
    int calendarYears = 10;
    uint64_t calendarSeed = 1;
    bool calendarJson = false;
    calendar->add_option("--years", calendarYears, "Years of the calendar")
        ->check(quillor::WholeNumber(0, 255));
    calendar->add_option("--seed", calendarSeed, "Seed of the random source")->check(seedRange);
    calendar->add_flag("--json", calendarJson, "Print as a JSON array");
    calendar->add_option("--world-dir", worldDir, "Folder of the initial world data");

    CLI::App* career = app.add_subcommand(
        "career", "Play a career headless: a new one, or with --resume the saved one, then save");
    // The parser keeps references to these variables and fills them in during app.parse, so they
    // must stay in scope until then and are not to be read earlier.
    quillor::CareerOptions careerOptions;
    std::string careerDataDir;
    std::string careerTeam;
    career->add_option("--days", careerOptions.days,
                       "Day advances to play (the ten-year calendar has 3600 days; the career "
                       "stops early when its calendar is over)")
        ->check(quillor::WholeNumber(0, quillor::CareerOptions::kMaxDays));
    career->add_option("--seed", careerOptions.seed, "Seed of the random source")->check(seedRange);
    // The option itself is kept so that the code after parsing can ask whether it was given. An
    // empty string could not tell that apart from a folder left out, for which CareerOptions has
    // an absent value.
    CLI::Option* careerDataDirOption = career->add_option(
        "--data-dir", careerDataDir,
        "User data folder of the career (default: $QUILLOR_DATA_DIR, else "
        "$XDG_DATA_HOME/quillor, else ~/.local/share/quillor; relative to the working folder)");
    // The range follows kSlots, but the "1 to 3" in the help is fixed text, so a change of kSlots
    // needs the text changed as well.
    const CLI::Validator slotRange = quillor::WholeNumber(1, quillor::CareerSlots::kSlots);
    const std::string careerHelp = "Career slot of the folder, 1 to 3 (default 1)";
    career->add_option("--career", careerOptions.career, careerHelp)->check(slotRange);
    CLI::Option* resume =
        career->add_flag("--resume", careerOptions.resume, "Continue the career saved in the folder");
    // Excluded together with --resume because a saved career already has its club. The parser
    // refuses the pair before anything is opened.
    CLI::Option* careerTeamOption =
        career->add_option("--team", careerTeam, "Club to take in a new career")->excludes(resume);
    career->add_flag("--json", careerOptions.json,
                     "Print one line of JSON for machines instead of the summary");
    career->add_option("--world-dir", worldDir, "Folder of the initial world data");
    // Held as a word until parsing is done and turned into the enum afterwards. The default does
    // not clash with --resume, as only an option really given counts for excludes.
    std::string careerDifficulty = "normal";
    career
        ->add_option("--difficulty", careerDifficulty,
                     "Difficulty of a new career (a resumed career keeps its own)")
        ->check(CLI::IsMember({"normal", "hard", "elite"}))
        ->excludes(resume);
    std::string careerStrategy = "autopilot";
    career->add_option("--strategy", careerStrategy, "How the autopilot plays")
        ->check(CLI::IsMember({"autopilot", "thoughtful"}));

    CLI::App* balance = app.add_subcommand(
        "balance", "The balance lab: play careers as separate processes and sum them up");
    quillor::BalanceOptions balanceOptions;
    std::string balanceSeeds = "1-10";
    balance->add_option("--seeds", balanceSeeds, "Seeds of the careers: 1-10, 3 or 1,4,7-9");
    balance->add_option("--days", balanceOptions.days, "Days of every career")
        ->check(quillor::WholeNumber(1, quillor::CareerOptions::kMaxDays));
    // The defaults are set before the option is bound; values given on the command line replace
    // the list and are not added to it. The check applies to each value.
    balanceOptions.strategies = {"autopilot", "thoughtful"};
    balance->add_option("--strategy", balanceOptions.strategies,
                        "How the careers are played (one or more; default both)")
        ->check(CLI::IsMember({"autopilot", "thoughtful"}));
    balanceOptions.difficulties = {"normal"};
    balance->add_option("--difficulty", balanceOptions.difficulties,
                        "Difficulty of the careers (one or more; default normal)")
        ->check(CLI::IsMember({"normal", "hard", "elite"}));
    balance->add_option("--jobs", balanceOptions.jobs, "Careers played at a time (default: one per core)")
        ->check(quillor::WholeNumber(1, 1024));
    balance->add_flag("--json", balanceOptions.json, "Print one JSON object instead of the table");
    balance->add_option("--world-dir", worldDir, "Folder of the initial world data");

    // The crash test's helper; not listed in the help.
    CLI::App* probe = app.add_subcommand("save-fault-probe", "")->group("");
    std::string probeStep = "check";
    uint64_t probeSeed = 1;
    // The word check is what keeps a mistyped step from running as settle, which would save over
    // the career in the folder.
    probe->add_option("--step", probeStep)
        ->check(CLI::IsMember({"old", "settle", "new", "check"}));
    probe->add_option("--data-dir", dataDir)->required();
    probe->add_option("--seed", probeSeed);
    probe->add_option("--world-dir", worldDir);

    CLI::App* save = app.add_subcommand("save", "Look at a saved career: export or check it");
    save->require_subcommand(1);
    // Shared by export and check. Only one of them can be chosen in a run, so binding both to the
    // same fields causes no clash.
    quillor::SaveToolOptions saveOptions;
    CLI::App* saveExport =
        save->add_subcommand("export", "Write every record as OUT/<name>.bin, byte for byte");
    saveExport->add_option("--data-dir", saveOptions.dataDir, "User data folder of the career")
        ->required();
    saveExport->add_option("--career", saveOptions.career, careerHelp)->check(slotRange);
    saveExport->add_option("OUT", saveOptions.out, "Folder the record files are written to")
        ->required();
    CLI::App* saveCheck = save->add_subcommand(
        "check", "Check the database and decode every record, reporting damage by record name");
    saveCheck->add_option("--data-dir", saveOptions.dataDir, "User data folder of the career")
        ->required();
    saveCheck->add_option("--career", saveOptions.career, careerHelp)->check(slotRange);
    saveCheck->add_option("--world-dir", worldDir, "Folder of the initial world data");
    saveCheck->add_flag("--repair", saveOptions.repair,
                        "Salvage a damaged database first: every readable key and record into a fresh "
                        "one, the damaged file kept beside it");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError in CLI11, so the exit code is left to
        // ReportArguments instead of being a fixed failure.
        return quillor::ReportArguments(app, error, argc, argv);
    }
    // The parser demands exactly one subcommand, so at most one of the tests from here on holds
    // and their order does not matter.
    if (probe->parsed()) return RunSaveFaultProbe(probeStep, dataDir, probeSeed, worldDir);
    if (saveExport->parsed()) return quillor::RunSaveExport(saveOptions);
    if (saveCheck->parsed()) {
        // The option was bound to the shared variable, so the folder has to be copied over before
        // the check runs. Export does without it, as it needs no world.
        saveOptions.worldDir = worldDir;
        return quillor::RunSaveCheck(saveOptions);
    }

    if (balance->parsed()) {
        // The seed list is read here and not by a validator of the parser, so its error message is
        // written by hand; exit code 2 marks bad arguments.
        const std::optional<std::vector<uint64_t>> seeds = quillor::ParseSeeds(balanceSeeds);
        if (!seeds) {
            std::cerr << "quillor-sim balance: --seeds: \"" << balanceSeeds
                      << "\" is not a list of seeds such as 1-10, 3 or 1,4,7-9\n";
            return 2;
        }
        balanceOptions.seeds = *seeds;
        balanceOptions.worldDir = worldDir;
        std::error_code ec;
        // The careers run as separate processes of this same program, so its path is needed. The
        // link under /proc gives the full path on Linux, even when argv[0] is a bare name found
        // through PATH; argv[0] is used only if the link cannot be read.
        balanceOptions.self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        if (ec) balanceOptions.self = argv[0];
        return quillor::RunBalance(balanceOptions);
    }

    if (career->parsed()) {
        careerOptions.worldDir = worldDir;
        // Both values stay absent unless their option was given, which lets RunCareer choose the
        // usual folder and, for a new career, its own club.
        if (careerDataDirOption->count() > 0) careerOptions.dataDir = careerDataDir;
        if (careerTeamOption->count() > 0) careerOptions.team = careerTeam;
        // The words have passed the parser's list by now, so the fallback applies only if that
        // list and FromWord ever disagree.
        careerOptions.difficulty =
            quillor::DifficultyRules::FromWord(careerDifficulty).value_or(quillor::Difficulty::Normal);
        careerOptions.strategy = quillor::CareerAutopilot::FromWord(careerStrategy)
                                     .value_or(quillor::CareerAutopilot::Strategy::Plain);
        return quillor::RunCareer(careerOptions);
    }

    if (calendar->parsed()) return RunCalendar(calendarYears, calendarSeed, calendarJson, worldDir);

    if (matches->parsed()) return RunMatches(matchOptions, worldDir, dataDir);

    // Loading, generator and SetUp come in the same order as in RunMatches, so the same seed and
    // world folder show the players as they stand before the first match there.
    if (world->parsed()) {
        const quillor::WorldDataResult loaded = quillor::LoadWorldData(worldDir);
        if (!loaded) {
            std::cerr << loaded.error << '\n';
            return 1;
        }
        Teams registry = Teams::FromWorldData(*loaded.data);
        quillor::SeededRandom random(seed);
        registry.SetUp(random);
        if (asJson) {
            std::cout << WorldJson(registry).dump() << '\n';
        } else {
            PrintWorld(registry, loaded.data->nicknames.size());
        }
    }
    return 0;
}
