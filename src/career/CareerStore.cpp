#include "career/CareerStore.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "career/CareerHistory.h"
#include "career/CareerStory.h"
#include "club/League.h"
#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "competitions/TournamentRecords.h"
#include "core/CareerState.h"
#include "core/Difficulty.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "persistence/MatchSave.h"
#include "platform/AudioOutput.h"
#include "platform/EscapedText.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"
#include "platform/SlotSettingsStore.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// The whole-number career keys and the values the game can write into them. The start value
// is the one a new career has (for the settings: the one the running game has chosen).
struct NumberKey {
    const char* key;
    int32_t lowest;
    int32_t highest;
};
constexpr NumberKey kRefresher{"refresher", 0, 2};
constexpr NumberKey kResults{"resu", 0, 2};
// The ten-year calendar's last day: no day advance goes past it.
constexpr NumberKey kDay{"day", 1, 10 * Events::kDaysPerYear + 1};
// The first-run marker, always 1.
constexpr NumberKey kSaver{"saver", 1, 1};
constexpr NumberKey kStage{"stage", 0, 3};
constexpr NumberKey kStageXp{"stagexp", INT32_MIN, INT32_MAX};
// Changed by 5 a month: far beyond what a career reaches, far from overflowing.
constexpr NumberKey kKarma{"sponsorKarma", -1'000'000, 1'000'000};
// The money scale of player values: 25000 in every career. Up to 100000 the products of the
// valuation (up to 219 x 64 x influence) still fit 32 bits.
constexpr NumberKey kInfluence{"influence", 1, 100'000};
constexpr NumberKey kList{"listt", INT32_MIN, INT32_MAX};
constexpr NumberKey kLanguage{"lang", 0, 2};
constexpr NumberKey kVolume{"volume", 0, 100};
// Keys added after the others, which a whole career saved before them lacks: the career's
// difficulty (0 Normal, 1 Hard, 2 Elite; none plays Normal), the cost of the merchandise bought
// since the last day (none is nothing bought) and whether the club was chosen (1) or the team
// choice is still to come (0; none: chosen when the day is past the first).
constexpr NumberKey kDifficulty{"difficulty", 0, DifficultyRules::kLevels - 1};
constexpr NumberKey kStockBought{"stockBought", 0, INT32_MAX};
constexpr NumberKey kTeamChosen{"teamChosen", 0, 1};
constexpr NumberKey kLaterKeys[] = {kDifficulty, kStockBought, kTeamChosen};
constexpr NumberKey kNumberKeys[] = {kRefresher, kResults,   kDay,  kStage,    kStageXp,
                                     kKarma,     kInfluence, kList, kLanguage, kVolume,
                                     kDifficulty, kStockBought, kTeamChosen};

// Why a stored whole-number key is refused, or nothing when it is missing or fine.
std::optional<std::string> Refusal(const MatchSave& store, const NumberKey& k) {
    if (!store.HasKey(k.key)) return std::nullopt;
    const int32_t low = store.GetInt(k.key, INT32_MIN);
    const int32_t high = store.GetInt(k.key, INT32_MAX);
    if (low != high) {
        return std::string("career key \"") + k.key + "\" holds the text " +
               QuotedText(store.GetString(k.key)) + ", not a whole number";
    }
    if (low < k.lowest || low > k.highest) {
        return std::string("career key \"") + k.key + "\" holds " + std::to_string(low) +
               ", outside " + std::to_string(k.lowest) + " to " + std::to_string(k.highest);
    }
    return std::nullopt;
}

// A stored key, checked: its value, or `start` when it is missing or refused (with a warning).
int32_t Checked(const MatchSave& store, const NumberKey& k, int32_t start, Log& log) {
    if (std::optional<std::string> why = Refusal(store, k)) {
        log.Warning(*why + ": the start value " + std::to_string(start) + " is used");
        return start;
    }
    return store.HasKey(k.key) ? store.GetInt(k.key) : start;
}

// The stored words of the career's records.
const RecordName kPlayerWord{"player"};
const RecordName kTeamWord{"team"};
const RecordName kTournamentWord{"tournament"};

constexpr int32_t kFiguresPerPlayer = 5;
constexpr int32_t kMostDifficult = 400;

}  // namespace

CareerStore::CareerStore(Parts parts) : parts_(parts) {}

void CareerStore::Warn(const std::string& message) { parts_.log.Warning(message); }

const SaveManager::BatchCounts& CareerStore::LastSave() const { return parts_.files.LastBatch(); }

std::vector<std::string> CareerStore::KeyProblems(const MatchSave& store) {
    std::vector<std::string> problems;
    for (const NumberKey& k : kNumberKeys) {
        if (std::optional<std::string> why = Refusal(store, k)) problems.push_back(std::move(*why));
    }
    if (store.HasKey("myteam") && store.GetInt("myteam", 1) == store.GetInt("myteam", 2)) {
        problems.emplace_back("career key \"myteam\" holds a whole number, not a team name");
    }
    return problems;
}

bool CareerStore::HasCareer(const MatchSave& store, const SaveManager& files) {
    if (store.HasKey("day")) return true;
    for (const RecordName* word : {&kPlayerWord, &kTeamWord, &kTournamentWord}) {
        if (!files.Numbers(*word).empty()) return true;
    }
    return false;
}

std::vector<std::string> CareerStore::Unloadable(const MatchSave& store, const SaveManager& files,
                                                 const std::vector<std::string>& worldTeams) {
    std::vector<std::string> problems;
    if (!HasCareer(store, files)) return problems;

    // Every key: there, of its type, within what the game writes.
    const auto missing = [&](const char* key) {
        // The store reads a value of another kind than it writes (64 bits, a decimal) as none.
        problems.push_back(std::string("career key \"") + key + "\" is missing or unreadable");
    };
    for (const NumberKey* k : {&kSaver, &kRefresher, &kResults, &kDay, &kStage, &kStageXp, &kKarma,
                               &kInfluence, &kList, &kLanguage, &kVolume}) {
        if (!store.HasKey(k->key)) {
            missing(k->key);
        } else if (std::optional<std::string> why = Refusal(store, *k)) {
            problems.push_back(std::move(*why));
        }
    }
    // The later keys may be missing, but one that is there must hold what the game writes.
    for (const NumberKey& k : kLaterKeys) {
        if (std::optional<std::string> why = Refusal(store, k)) problems.push_back(std::move(*why));
    }
    const std::unordered_set<std::string> world(worldTeams.begin(), worldTeams.end());
    std::string myteam;
    if (!store.HasKey("myteam")) {
        missing("myteam");
    } else if (store.GetInt("myteam", 1) == store.GetInt("myteam", 2)) {
        problems.emplace_back("career key \"myteam\" holds a whole number, not a team name");
    } else {
        myteam = store.GetString("myteam");
        if (world.count(myteam) == 0) {
            problems.push_back("career key \"myteam\" names no club of the world: " + QuotedText(myteam));
            myteam.clear();
        }
    }

    // The registry's teams, one record per entry, the user's club among them.
    bool userClub = false;
    for (std::size_t n = 1; n <= worldTeams.size(); ++n) {
        const RecordName name = MatchSave::TeamName(static_cast<int64_t>(n));
        if (!files.SaveExists(name)) {
            problems.push_back("record " + name.Readable() + " is missing");
            continue;
        }
        Result<TeamInfo> team = files.Load<TeamInfo>(name);
        if (!team.Ok()) {
            problems.push_back(team.error);
        } else if (!team.value->teamName || world.count(*team.value->teamName) == 0) {
            problems.push_back("record " + name.Readable() + " holds no club of the world (" +
                               QuotedText(team.value->teamName.value_or("")) + ")");
        } else if (*team.value->teamName == myteam) {
            userClub = true;
        }
    }
    if (!myteam.empty() && !userClub) {
        problems.push_back("no record holds the user's club " + QuotedText(myteam));
    }

    // The calendar: every entry from 0 to the last, each readable. It is made when the welcome
    // is left on day 1, so a career saved before that has none yet.
    const std::vector<int64_t> entries = files.Numbers(kTournamentWord);
    const bool played = store.HasKey("day") && store.GetInt("day", 1) == store.GetInt("day", 2) &&
                        store.GetInt("day") > 1;
    if (entries.empty() && played) {
        problems.emplace_back("record tournament.0 is missing: the career has no calendar");
    }
    const int64_t last = entries.empty() ? -1 : std::min<int64_t>(entries.back(), INT32_MAX);
    for (int64_t k = 0; k <= last; ++k) {
        const RecordName name = TournamentRecords::TournamentName(static_cast<int32_t>(k));
        if (!files.SaveExists(name)) {
            problems.push_back("record " + name.Readable() + " is missing");
        } else if (Result<TournamentInfo> entry = files.Load<TournamentInfo>(name); !entry.Ok()) {
            problems.push_back(entry.error);
        }
    }
    return problems;
}

// --- Loading --------------------------------------------------------------------------------

Result<CareerStore::Loaded> CareerStore::LoadGame() {
    MatchSave& store = parts_.matchSave;
    loadedRandom_.reset();
    leagueLoaded_ = false;
    // What the last save here wrote no longer says what the loaded objects are.
    savedTournaments_.clear();
    savedPlayers_.clear();

    // 1. No career saved: the world stays as the initial data set it up.
    if (!HasCareer(store, parts_.files)) return Result<Loaded>::Success(Loaded{});

    // A database that could not give every record of the career is not loaded from: what
    // is missing would be taken for lost and the next save would write over it.
    if (const std::string& unread = parts_.files.CareerReadError(); !unread.empty()) {
        return Result<Loaded>::Failure("the career's records could not be read: " + unread);
    }
    // A career without a key or record it cannot do without is not loaded at all: nothing of
    // it is changed, and the caller makes sure nothing is written over it.
    {
        std::vector<std::string> worldTeams;
        for (std::size_t n = 1; n < parts_.teams.teams.size(); ++n) {
            worldTeams.push_back(parts_.teams.teams[n]->teamName);
        }
        // The career's own file must hold every key whole, the interface's too (the values the
        // load then takes for those are the game's shared ones).
        SettingsStore& own = SlotSettingsStore::CareerOf(parts_.matchSave.Store());
        const MatchSave ownKeys(own, parts_.files, parts_.log);
        const std::vector<std::string> problems = Unloadable(ownKeys, parts_.files, worldTeams);
        if (!problems.empty()) {
            std::string why = problems.front();
            if (problems.size() > 1) why += " (and " + std::to_string(problems.size() - 1) + " more)";
            return Result<Loaded>::Failure(why);
        }
    }

    // 2-5. Settings and the career values.
    LoadKeys();

    // 6-9. The pool, the registry (in the order of the moment of saving, see
    // LoadContinuation), then every roster rebuilt from the players' team names and put back in
    // the order its team record saved. The loaded players keep their stored skills.
    const std::optional<ContinuationInfo> continuation = ReadContinuation();
    // The pool had one player more than the continuation holds figures for.
    std::size_t poolSize = 0;
    if (continuation && continuation->figures) poolSize = continuation->figures->size() / kFiguresPerPlayer + 1;
    LoadPlayers(poolSize);
    LoadTeams();
    if (continuation) ContinueOrder(*continuation);
    parts_.teams.GroupTeams();
    parts_.teams.RebuildRosters();
    if (continuation) ContinueState(*continuation);
    LoadLeague();

    // 10. The calendar, what the career has done in it, and the match counter checked against
    //     the stored match records (a lost or damaged one is rebuilt now, with its warning).
    LoadTournaments();
    LoadHistory();
    LoadStory();
    parts_.matchSave.GetIndex();

    // 11. The user's team, found by name; the default team stays when none matches.
    const std::string myteam = store.GetString("myteam");
    bool found = false;
    for (std::size_t n = 1; n < parts_.teams.teams.size(); ++n) {
        if (parts_.teams.teams[n]->teamName == myteam) {
            parts_.myTeam = parts_.teams.teams[n];
            found = true;
            break;
        }
    }
    if (!found) {
        Warn("career key \"myteam\" names no team of the world (" + QuotedText(myteam) +
             "): the user's team is " + QuotedText(parts_.myTeam ? parts_.myTeam->teamName : ""));
    }

    // A career saved before its story was kept (past its first day, with no sample) starts its
    // story here, with where the club stands as loaded; the next save stores that sample.
    CareerStory* story = parts_.story;
    if (story != nullptr && story->samples.empty() && CareerState::day > 1 && parts_.myTeam) {
        static_cast<void>(story->Append(CareerStory::Sample(*parts_.myTeam, parts_.teams, parts_.history)));
    }
    return Result<Loaded>::Success(Loaded{.career = true});
}

void CareerStore::LoadKeys() {
    MatchSave& store = parts_.matchSave;
    Log& log = parts_.log;
    CareerState::rateSetting =
        static_cast<uint8_t>(Checked(store, kRefresher, CareerState::rateSetting, log));
    CareerState::skipResults =
        static_cast<uint8_t>(Checked(store, kResults, CareerState::skipResults, log));
    CareerState::day = Checked(store, kDay, 1, log);
    CareerState::stage = Checked(store, kStage, 0, log);
    CareerState::stagexp = Checked(store, kStageXp, 0, log);
    CareerState::sponsorKarma = Checked(store, kKarma, 50, log);
    CareerState::influence = Checked(store, kInfluence, 25000, log);
    CareerState::tournamentList = Checked(store, kList, 1, log);
    CareerState::difficulty = static_cast<uint8_t>(Checked(store, kDifficulty, 0, log));
    CareerState::teamChosen = Checked(store, kTeamChosen, CareerState::day > 1 ? 1 : 0, log) == 1;
    CareerState::stockBought = Checked(store, kStockBought, 0, log);
    TranslateObject::language = static_cast<Language>(
        Checked(store, kLanguage, static_cast<int32_t>(TranslateObject::language), log));
    const auto volumeNow = static_cast<int32_t>(parts_.audio.Volume() * 100.0f);
    parts_.audio.SetVolume(static_cast<float>(Checked(store, kVolume, volumeNow, log)) * 0.01f);
}

void CareerStore::LoadPlayers(std::size_t savedPoolSize) {
    Players& pool = parts_.teams.playersInfo;
    pool.players[0] = std::make_shared<Player>();
    const std::size_t initialSize = pool.players.size();
    const std::vector<int64_t> numbers = parts_.files.Numbers(kPlayerWord);

    // A number below the highest one, or below the pool's size when it was saved, without a
    // record is a lost player.
    {
        int64_t expected = static_cast<int64_t>(savedPoolSize) - 1;
        if (!numbers.empty()) expected = std::max(expected, numbers.back());
        expected = std::min<int64_t>(expected, static_cast<int64_t>(initialSize + numbers.size()));
        std::size_t next = 0;
        for (int64_t n = 1; n <= expected; ++n) {
            while (next < numbers.size() && numbers[next] < n) ++next;
            if (next < numbers.size() && numbers[next] == n) continue;
            Warn("no record player." + std::to_string(n) +
                 (static_cast<std::size_t>(n) < initialSize
                      ? ": pool entry " + std::to_string(n) + " keeps its initial values"
                      : ": that player is lost"));
        }
    }

    // A player names its team: one of the world's (the placeholder "Free" included).
    std::unordered_set<std::string> teamNames;
    for (const auto& team : parts_.teams.teams) teamNames.insert(team->teamName);

    // Every record first, checked on its own; then the ones that would give a second player of
    // a nickname are refused.
    const auto limit = static_cast<int64_t>(initialSize + numbers.size());
    std::vector<std::pair<int64_t, PlayerInfo>> read;
    for (const int64_t n : numbers) {
        const RecordName name = MatchSave::PlayerName(n);
        const std::string keeps = n >= 1 && static_cast<std::size_t>(n) < initialSize
                                      ? ": pool entry " + std::to_string(n) + " keeps its initial values"
                                      : ": that player is lost";
        if (n < 1 || n > limit) {
            Warn("record player." + std::to_string(n) + " not loaded, its number is out of range");
            continue;
        }
        Result<PlayerInfo> info = parts_.files.Load<PlayerInfo>(name);
        if (!info.Ok()) {
            Warn(info.error + keeps);
            continue;
        }
        if (!info.value->nickname || info.value->nickname->empty()) {
            Warn("record " + name.Readable() + ": a player without a nickname" + keeps);
            continue;
        }
        if (!info.value->teamName || teamNames.count(*info.value->teamName) == 0) {
            Warn("record " + name.Readable() + ": the team " +
                 QuotedText(info.value->teamName.value_or("")) + " is none of the world's" + keeps);
            continue;
        }
        read.emplace_back(n, std::move(*info.value));
    }
    std::unordered_set<int64_t> replaced;
    for (const auto& entry : read) replaced.insert(entry.first);
    std::unordered_set<std::string> nicknames;
    for (std::size_t n = 1; n < initialSize; ++n) {
        if (replaced.count(static_cast<int64_t>(n)) == 0) nicknames.insert(pool.players[n]->nickname);
    }

    // Entries of the initial pool are filled in place; the ones past it follow in order, so a
    // lost one leaves no empty entry behind.
    for (auto& [n, info] : read) {
        if (!nicknames.insert(*info.nickname).second) {
            Warn("record player." + std::to_string(n) + ": a second player called " +
                 QuotedText(*info.nickname) +
                 (static_cast<std::size_t>(n) < initialSize
                      ? ": pool entry " + std::to_string(n) + " keeps its initial values"
                      : ": that player is lost"));
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(n) < initialSize
                                   ? static_cast<std::size_t>(n)
                                   : pool.players.size();
        pool.LoadPlayer(static_cast<int>(at), info);
    }
}

void CareerStore::LoadTeams() {
    std::vector<std::shared_ptr<Team>>& teams = parts_.teams.teams;
    // Teams were saved in ranking order, so a missing file n does not mean that entry n's
    // initial team is the lost one: the lost team is the one no other record holds.
    std::vector<Team> initial;
    std::unordered_set<std::string> names;
    for (std::size_t n = 1; n < teams.size(); ++n) {
        initial.push_back(*teams[n]);
        names.insert(teams[n]->teamName);
    }
    for (const int64_t n : parts_.files.Numbers(kTeamWord)) {
        if (n < 1 || n >= static_cast<int64_t>(teams.size())) {
            Warn("record team." + std::to_string(n) + " not loaded, the world has no such entry");
        }
    }

    std::vector<std::pair<int32_t, std::string>> missing;
    std::unordered_set<std::string> loaded;
    for (std::size_t n = 1; n < teams.size(); ++n) {
        const auto entry = static_cast<int32_t>(n);
        const RecordName name = MatchSave::TeamName(entry);
        Result<TeamInfo> info = parts_.files.Load<TeamInfo>(name);
        std::string why;
        if (!info.Ok()) {
            why = info.error;
        } else if (!info.value->teamName || names.count(*info.value->teamName) == 0) {
            why = "record " + name.Readable() + ": the team " +
                  QuotedText(info.value->teamName.value_or("")) + " is none of the world's";
        } else if (loaded.count(*info.value->teamName) != 0) {
            why = "record " + name.Readable() + ": a second record of " +
                  QuotedText(*info.value->teamName);
        }
        if (!why.empty()) {
            missing.emplace_back(entry, std::move(why));
            continue;
        }
        // The team record was read above, so a failure here is the academy's alone: LoadTeam
        // has logged it and given the team a new academy.
        static_cast<void>(parts_.matchSave.LoadTeam(entry, parts_.teams));
        loaded.insert(teams[n]->teamName);
    }

    std::size_t next = 0;
    for (const auto& [entry, why] : missing) {
        while (next < initial.size() && loaded.count(initial[next].teamName) != 0) ++next;
        if (next == initial.size()) {
            Warn(why + ": no team of the initial data is left for entry " + std::to_string(entry));
            continue;
        }
        *teams[static_cast<std::size_t>(entry)] = initial[next];
        loaded.insert(initial[next].teamName);
        Warn(why + ": " + QuotedText(initial[next].teamName) +
             " keeps its values from the initial data");
    }
}

// A career saved before its history was kept has none: it starts empty, as a damaged one does.
void CareerStore::LoadHistory() {
    parts_.history.Clear();
    const RecordName name = MatchSave::CareerName();
    if (!parts_.files.SaveExists(name)) return;
    Result<CareerInfo> info = parts_.files.Load<CareerInfo>(name);
    Status loaded = info.Ok() ? parts_.history.LoadInfo(*info.value) : Status::Failure(info.error);
    if (!loaded.Ok()) Warn("the career's history starts empty: " + loaded.error);
}

// The story's samples in day order. A sample missing, damaged or out of order costs that
// sample alone; a career saved before the story was kept has none.
void CareerStore::LoadStory() {
    savedStory_ = 0;
    if (parts_.story == nullptr) return;
    CareerStory& story = *parts_.story;
    story.Clear();
    for (const int64_t n : parts_.files.Numbers(RecordName{"story"})) {
        const RecordName name = StoryName(n);
        Result<StorySample> sample = parts_.files.Load<StorySample>(name);
        Status taken = sample.Ok() ? story.Append(*sample.value) : Status::Failure(sample.error);
        if (!taken.Ok()) {
            Warn((sample.Ok() ? "record " + name.Readable() + ": " : std::string()) + taken.error +
                 ": that sample of the career's story is lost");
        }
    }
}

void CareerStore::LoadTournaments() {
    const std::vector<int64_t> numbers = parts_.files.Numbers(kTournamentWord);
    // Entry k keeps its place whatever happened to the entries before it; a number far past
    // the records there are is no entry of a calendar.
    const auto limit = static_cast<int64_t>(2 * numbers.size() + 64);
    int64_t last = -1;
    for (const int64_t k : numbers) {
        if (k < 0 || k > limit) {
            Warn("record tournament." + std::to_string(k) + " not loaded, its number is out of range");
            continue;
        }
        last = std::max(last, k);
    }
    std::vector<std::shared_ptr<Tournament>> list;
    int32_t previousDay = 0;
    for (int64_t k = 0; k <= last; ++k) {
        TournamentRecords::CalendarEntry entry =
            parts_.tournaments.LoadCalendarEntry(static_cast<int32_t>(k), previousDay);
        if (!entry.problem.empty()) {
            Warn(entry.problem + ": calendar entry " + std::to_string(k) +
                 (entry.tournament->title.empty() ? " stands empty and is never played"
                                                  : " is closed, its unplayed matches are lost"));
        }
        previousDay = entry.tournament->day;
        list.push_back(std::move(entry.tournament));
    }
    const auto size = static_cast<int32_t>(list.size());
    for (int32_t k = 0; k < size; ++k) {
        Tournament& t = *list[static_cast<std::size_t>(k)];
        if (t.unlockEvent < size) continue;
        Warn("record tournament." + std::to_string(k) + ": it feeds entry " +
             std::to_string(t.unlockEvent) + ", which the calendar does not have: it is closed");
        t.unlockEvent = -1;
        TournamentRecords::Close(t);
    }
    parts_.events.SetTournaments(std::move(list));
    for (std::size_t n = 1; n < parts_.teams.teams.size(); ++n) {
        Team& team = *parts_.teams.teams[n];
        if (team.currentTournament >= -1 && team.currentTournament < size) continue;
        Warn("team " + QuotedText(team.teamName) + " was registered for calendar entry " +
             std::to_string(team.currentTournament) + ", which the calendar does not have");
        team.currentTournament = -1;
    }
}

std::optional<ContinuationInfo> CareerStore::ReadContinuation() {
    const RecordName name = ContinuationName();
    if (!parts_.files.SaveExists(name)) return std::nullopt;  // saved by an earlier version
    Result<ContinuationInfo> read = parts_.files.Load<ContinuationInfo>(name);
    if (!read.Ok()) {
        Warn(read.error + ": the career goes on with a new random sequence");
        return std::nullopt;
    }
    return std::move(*read.value);
}

void CareerStore::ContinueState(const ContinuationInfo& info) {
    if (info.random && parts_.random.RestoreState(*info.random)) {
        loadedRandom_ = *info.random;
    } else {
        Warn("record continuation: the random state " + QuotedText(info.random.value_or("")) +
             " is not one this game writes");
    }
    if (info.adaptiveDifficulty >= 0 && info.adaptiveDifficulty <= kMostDifficult) {
        CareerState::adaptiveDifficulty = info.adaptiveDifficulty;
    } else {
        Warn("record continuation: the adaptive difficulty " +
             std::to_string(info.adaptiveDifficulty) + " is outside 0 to 400");
    }
    if (parts_.winsloses != nullptr && parts_.winslosesIndex != nullptr) {
        const bool results = info.winsloses && info.winsloses->size() == parts_.winsloses->size() &&
                             std::all_of(info.winsloses->begin(), info.winsloses->end(),
                                         [](uint8_t r) { return r <= 1; }) &&
                             info.winslosesIndex <= parts_.winsloses->size();
        if (results) {
            std::copy(info.winsloses->begin(), info.winsloses->end(), parts_.winsloses->begin());
            *parts_.winslosesIndex = info.winslosesIndex;
        } else {
            Warn("record continuation: the user's last results do not fit");
        }
    }

    std::vector<std::shared_ptr<Team>>& teams = parts_.teams.teams;
    if (info.wantsChanges && info.wantsChanges->size() + 1 == teams.size()) {
        for (std::size_t n = 1; n < teams.size(); ++n) teams[n]->wantsChanges = (*info.wantsChanges)[n - 1];
    }
    const auto& pool = parts_.teams.playersInfo.players;
    const std::size_t players = pool.size() - 1;
    if (info.figures && info.figures->size() == kFiguresPerPlayer * players) {
        for (std::size_t n = 1; n < pool.size(); ++n) {
            const float* f = info.figures->data() + kFiguresPerPlayer * (n - 1);
            pool[n]->SetFigures(f[0], f[1], f[2], f[3], f[4]);
        }
    }
    if (info.formDecay && info.values && info.formDecay->size() == players &&
        info.values->size() == players) {
        for (std::size_t n = 1; n < pool.size(); ++n) {
            pool[n]->RestoreCondition((*info.formDecay)[n - 1], (*info.values)[n - 1]);
        }
    }
}

void CareerStore::ContinueOrder(const ContinuationInfo& info) {
    // The registry in its order of the moment of saving: the ranking breaks ties by it and the
    // computer teams deal in it. Only a reordering of the teams there are is taken.
    std::vector<std::shared_ptr<Team>>& teams = parts_.teams.teams;
    if (info.registry && info.registry->size() + 1 == teams.size()) {
        std::unordered_map<std::string, std::shared_ptr<Team>> byName;
        for (std::size_t n = 1; n < teams.size(); ++n) byName.emplace(teams[n]->teamName, teams[n]);
        std::vector<std::shared_ptr<Team>> ordered{teams.front()};
        for (const std::string& teamName : *info.registry) {
            auto it = byName.find(teamName);
            if (it == byName.end()) break;
            ordered.push_back(it->second);
            byName.erase(it);
        }
        if (ordered.size() == teams.size()) {
            teams = std::move(ordered);
        } else {
            Warn("record continuation: the order of the teams names teams the world does not have");
        }
    } else if (info.registry) {
        Warn("record continuation: the order of the teams does not fit the world");
    }
}

void CareerStore::LoadLeague() {
    if (parts_.league == nullptr) return;
    const std::vector<int64_t> rows = parts_.files.Numbers(RecordName{"league"});
    if (rows.empty()) return;  // saved by an earlier version: the start-up draws new offers
    std::unordered_set<std::string> taken;
    for (const auto& player : parts_.teams.playersInfo.players) taken.insert(player->nickname);
    std::vector<std::shared_ptr<Player>> offers;
    for (const int64_t row : rows) {
        if (row < 0 || row >= League::kSize) {
            Warn("record league." + std::to_string(row) + " not loaded, the league has no such row");
            continue;
        }
        const RecordName name = LeagueName(static_cast<int32_t>(row));
        Result<PlayerInfo> info = parts_.files.Load<PlayerInfo>(name);
        if (!info.Ok()) {
            Warn(info.error + ": that league player is lost");
            continue;
        }
        if (!info.value->nickname || info.value->nickname->empty() ||
            !taken.insert(*info.value->nickname).second) {
            Warn("record " + name.Readable() + ": a league player without a nickname of his own" +
                 ": that league player is lost");
            continue;
        }
        auto player = std::make_shared<Player>();
        player->LoadInfo(*info.value);
        player->stats.clear();
        player->Rederive(parts_.teams);
        offers.push_back(std::move(player));
    }
    parts_.league->players = std::move(offers);
    leagueLoaded_ = true;
}

void CareerStore::ResumeRandom() {
    if (loadedRandom_) parts_.random.RestoreState(*loadedRandom_);
    loadedRandom_.reset();
}

// --- Saving ---------------------------------------------------------------------------------

void CareerStore::SetCareerKeys() {
    MatchSave& store = parts_.matchSave;
    // The first-run marker goes with every save too, so that a save holds every key a load
    // asks for.
    store.SetInt("saver", 1);
    store.SetInt("refresher", CareerState::rateSetting);
    store.SetInt("resu", CareerState::skipResults);
    store.SetInt("day", CareerState::day);
    store.SetInt("stage", CareerState::stage);
    store.SetInt("stagexp", CareerState::stagexp);
    store.SetInt("sponsorKarma", CareerState::sponsorKarma);
    store.SetInt("influence", CareerState::influence);
    store.SetString("myteam", parts_.myTeam ? parts_.myTeam->teamName : std::string());
    store.SetInt("listt", CareerState::tournamentList);
    store.SetInt("difficulty", CareerState::difficulty);
    store.SetInt("stockBought", CareerState::stockBought);
    store.SetInt("lang", static_cast<int32_t>(TranslateObject::language));
    store.SetInt("volume", static_cast<int32_t>(parts_.audio.Volume() * 100.0f));
    store.SetInt("teamChosen", CareerState::teamChosen ? 1 : 0);
}

Status CareerStore::DropStale(const RecordName& word, int64_t first, int64_t end,
                              const std::function<Status(int64_t)>& drop) {
    for (const int64_t n : parts_.files.Numbers(word)) {
        if (n >= first && n < end) continue;
        if (Status s = drop(n); !s.Ok()) return s;
    }
    return Status::Success();
}

Status CareerStore::WriteRecords() {
    MatchSave& store = parts_.matchSave;
    SaveManager& files = parts_.files;
    if (savedGeneration_ != files.Generation()) {
        savedTournaments_.clear();
        savedPlayers_.clear();
        savedStory_ = 0;
    }
    savedGeneration_ = files.Generation();

    // Players 1 ... size - 1; the placeholder at 0 is never saved, and no other record of a
    // player is left behind.
    const auto& pool = parts_.teams.playersInfo.players;
    const auto dropRecord = [&files](RecordName name) { return files.DeleteFile(name); };
    if (Status s = DropStale(kPlayerWord, 1, static_cast<int64_t>(pool.size()),
                             [&](int64_t n) { return dropRecord(MatchSave::PlayerName(n)); });
        !s.Ok()) {
        return s;
    }
    // A player whose record would come out as the one saved last is left alone; after
    // years of play the records are long lists of match numbers.
    savedPlayers_.resize(pool.size());
    for (std::size_t n = 1; n < pool.size(); ++n) {
        PlayerInfo info = pool[n]->ToInfo(true);
        if (files.SkipUnchanged() && savedPlayers_[n] == info) {
            files.CountUnchanged(1);
            continue;
        }
        if (Status s = files.Save(info, MatchSave::PlayerName(static_cast<int32_t>(n))); !s.Ok()) return s;
        savedPlayers_[n] = std::move(info);
    }

    // Teams in ranking order as last sorted, each with its academy; the placeholder ranks last
    // and is not saved.
    Teams& teams = parts_.teams;
    if (Status s = DropStale(kTeamWord, 1, static_cast<int64_t>(teams.teams.size()),
                             [&](int64_t n) { return dropRecord(MatchSave::TeamName(n)); });
        !s.Ok()) {
        return s;
    }
    for (std::size_t n = 1; n < teams.teams.size(); ++n) {
        const auto entry = static_cast<int32_t>(n);
        if (entry - 1 >= teams.RankingSize()) {
            return Status::Failure("the ranking holds fewer teams than the registry");
        }
        if (Status s = store.SaveTeam(*teams.GetTeamPlacement(entry - 1), entry); !s.Ok()) return s;
    }

    // Every calendar entry, each cleared first; an entry whose records would come out as they
    // are is left alone.
    const auto& calendar = parts_.events.GetTournaments();
    // An entry the calendar no longer has goes with its groups and matches.
    const auto dropTournament = [&](int64_t k) {
        if (k >= 0 && k <= INT32_MAX) return parts_.tournaments.RewriteTournament(static_cast<int32_t>(k));
        return dropRecord(RecordName{"tournament", k});
    };
    if (Status s = DropStale(kTournamentWord, 0, static_cast<int64_t>(calendar.size()), dropTournament);
        !s.Ok()) {
        return s;
    }
    savedTournaments_.resize(calendar.size());
    for (std::size_t n = 0; n < calendar.size(); ++n) {
        const auto entry = static_cast<int32_t>(n);
        std::string snapshot = TournamentRecords::Snapshot(*calendar[n]);
        if (files.SkipUnchanged() && snapshot == savedTournaments_[n]) {
            files.CountUnchanged(TournamentRecords::RecordCount(*calendar[n]));
            continue;
        }
        if (Status s = parts_.tournaments.RewriteTournament(entry); !s.Ok()) return s;
        if (Status s = parts_.tournaments.SaveTournament(*calendar[n], entry); !s.Ok()) return s;
        savedTournaments_[n] = std::move(snapshot);
    }

    // The league's offers, row by row.
    if (parts_.league != nullptr) {
        const auto& offers = parts_.league->players;
        if (Status s = DropStale(RecordName{"league"}, 0, static_cast<int64_t>(offers.size()),
                                 [&](int64_t row) { return dropRecord(RecordName{"league", row}); });
            !s.Ok()) {
            return s;
        }
        for (std::size_t row = 0; row < offers.size(); ++row) {
            if (Status s = files.Save(offers[row]->ToInfo(false), LeagueName(static_cast<int32_t>(row)));
                !s.Ok()) {
                return s;
            }
        }
    }

    // What the career has done, for its summary.
    if (Status s = files.Save(parts_.history.ToInfo(), MatchSave::CareerName()); !s.Ok()) return s;

    // The story's samples; the ones the store already holds as they are stay untouched.
    if (parts_.story != nullptr) {
        const std::vector<StorySample>& samples = parts_.story->samples;
        if (Status s = DropStale(RecordName{"story"}, 0, static_cast<int64_t>(samples.size()),
                                 [&](int64_t n) { return dropRecord(StoryName(n)); });
            !s.Ok()) {
            return s;
        }
        if (savedStory_ > samples.size()) savedStory_ = 0;
        for (std::size_t n = 0; n < samples.size(); ++n) {
            if (files.SkipUnchanged() && n < savedStory_) {
                files.CountUnchanged(1);
                continue;
            }
            if (Status s = files.Save(samples[n], StoryName(static_cast<int64_t>(n))); !s.Ok()) return s;
        }
        savedStory_ = samples.size();
    }

    // What the records above do not hold.
    ContinuationInfo continuation;
    continuation.random = parts_.random.SaveState();
    continuation.adaptiveDifficulty = CareerState::adaptiveDifficulty;
    if (parts_.winsloses != nullptr && parts_.winslosesIndex != nullptr) {
        continuation.winsloses = std::vector<uint8_t>(parts_.winsloses->begin(), parts_.winsloses->end());
        continuation.winslosesIndex = *parts_.winslosesIndex;
    }
    std::vector<std::string> registry;
    std::vector<uint8_t> wants;
    for (std::size_t n = 1; n < teams.teams.size(); ++n) {
        registry.push_back(teams.teams[n]->teamName);
        wants.push_back(teams.teams[n]->wantsChanges);
    }
    continuation.registry = std::move(registry);
    continuation.wantsChanges = std::move(wants);
    std::vector<float> figures;
    std::vector<uint8_t> formDecay;
    std::vector<int32_t> values;
    figures.reserve(kFiguresPerPlayer * pool.size());
    for (std::size_t n = 1; n < pool.size(); ++n) {
        const Player& p = *pool[n];
        for (float f : {p.GetRating(), p.GetKPR(), p.GetDPR(), p.GetKAST(), p.GetImpact()}) {
            figures.push_back(f);
        }
        formDecay.push_back(p.GetFormDecay());
        values.push_back(p.GetValue());
    }
    continuation.figures = std::move(figures);
    continuation.formDecay = std::move(formDecay);
    continuation.values = std::move(values);
    return files.Save(continuation, ContinuationName());
}

Status CareerStore::SaveGame(Durability durability) {
    failureReason_ = {};
    if (CareerState::nextDay) {
        failureReason_ = {"a day is being played", "идёт игровой день", "ein Spieltag läuft"};
        return Status::Failure("a day advance is running; finish the day before saving");
    }
    SaveManager& files = parts_.files;
    // A match record the store refused since the last save: this save says so (once; the
    // record itself is lost, the save after this one goes ahead).
    if (Status lost = parts_.matchSave.TakeUnstored(); !lost.Ok()) {
        const std::string why = "a match record could not be stored: " + lost.error;
        failureReason_ = {why, why, why};
        return Status::Failure(why);
    }
    files.BeginBatch();
    if (Status s = WriteRecords(); !s.Ok()) {
        files.AbandonBatch();
        savedTournaments_.clear();
        savedPlayers_.clear();
        savedStory_ = 0;
        failureReason_ = {s.error, s.error, s.error};
        return s;
    }
    // The keys go with the records, so that no flush can commit the one without the other.
    SetCareerKeys();
    if (Status s = files.EndBatch(); !s.Ok()) {
        savedStory_ = 0;
        failureReason_ = {s.error, s.error, s.error};
        return s;
    }

    // The commit.
    SettingsStore& store = files.Store();
    const bool committed = durability == Durability::Full ? store.Save() : store.Write();
    if (committed) return Status::Success();
    const std::string why = store.FailureReason().empty() ? "the disk refused it" : store.FailureReason();
    switch (store.FailureKind()) {
        case StoreFailure::DiskFull:
            failureReason_ = {"the disk is full", "диск заполнен", "der Datenträger ist voll"};
            break;
        case StoreFailure::ReadOnly:
            failureReason_ = {"the data folder may not be written",
                              "в папку данных нельзя записывать",
                              "in den Datenordner darf nicht geschrieben werden"};
            break;
        case StoreFailure::InUse:
            failureReason_ = {"the save is in use by another program",
                              "сохранение занято другой программой",
                              "der Spielstand wird von einem anderen Programm benutzt"};
            break;
        default:
            failureReason_ = {why, why, why};
            break;
    }
    return Status::Failure(why);
}

}  // namespace quillor
