#pragma once
// Saving and loading the whole career: the career keys and the records of the players, the
// teams with their academies and the tournaments, in the order the game has always written and
// read them, and after them the record of the career's history (for its summary at the end).
// The controller calls SaveGame when the app quits, when it goes to the background and after
// every day (the autosave), and LoadGame once from its start-up.
//
// A save happens whole or not at all: the career keys and every record of the save are handed
// to the settings store, which holds the records too, and its flush commits them in one
// transaction. That commit is the moment the new career exists; a save cut off before it (the
// app killed, the battery gone, a full disk) leaves the last committed career as it was. The
// quit save, the explicit save and the save on going to the background wait until the disk has
// it (full sync); the autosave does not wait (it survives the app being killed; a power cut
// may take back the last days, in order, never half of one).
//
// A save writes only what changed: the records are collected in a batch of the record store,
// which compares each with the bytes already stored and hands the store the changed ones only.
//
// A load reads every record the career has, not only up to the first gap. A record that is
// missing, damaged or does not fit (an unknown team name, two players of one nickname, a group
// without four teams) costs that record alone, with one warning naming it: a player or team
// keeps its values from the initial data, an academy youngster his slot, a tournament is closed
// with what it had played (its unplayed matches are lost), never the calendar after it. What
// the career cannot do without is another matter (Unloadable): a career key missing, of the
// wrong type or outside what the game writes, the user's club, a registry team or a calendar
// entry without its record. Then nothing is loaded at all, and the caller sees to it that
// nothing is written over the career. The keys "difficulty", "stockBought" and "teamChosen"
// came later than the others: a save without them loads (Normal, nothing bought, and the club
// taken when its day is past the first, still to choose on day 1). The story's samples came
// later too: a save without them loads, and its story starts with a sample of the loaded day.
//
// A save while a day advance runs would store a day that is counted but half played: SaveGame
// refuses then (CareerState::nextDay is set). The controller finishes the day first, without
// screens, and saves after.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Message.h"
#include "core/SaveRecords.h"
#include "persistence/SaveManager.h"
#include "platform/Result.h"

namespace quillor {

class AudioOutput;
class CareerHistory;
class CareerStory;
class Events;
class League;
class Log;
class MatchSave;
class RandomSource;
class Team;
class Teams;
class TournamentRecords;

class CareerStore {
public:
    // What a save reads and a load fills, all owned by the controller and outliving this. The
    // user's last results, when given, are saved and loaded with the adaptive difficulty.
    struct Parts {
        MatchSave& matchSave;
        SaveManager& files;
        Teams& teams;
        std::shared_ptr<Team>& myTeam;
        Events& events;
        TournamentRecords& tournaments;
        AudioOutput& audio;
        RandomSource& random;
        Log& log;
        CareerHistory& history;
        std::array<uint8_t, 20>* winsloses = nullptr;
        uint8_t* winslosesIndex = nullptr;
        // The league's offers, saved and loaded with the career when given.
        League* league = nullptr;
        // The career's story (its samples), saved and loaded with the career when given.
        CareerStory* story = nullptr;
    };
    explicit CareerStore(Parts parts);

    // The record of what a loaded career needs to go on as the unbroken one (ContinuationInfo),
    // and the records of the league's offers ("league" + row, PlayerInfo without match numbers).
    static RecordName ContinuationName() { return RecordName{"continuation"}; }
    static RecordName LeagueName(int32_t row) { return RecordName{"league", row}; }
    // The record of sample n of the career's story (StorySample).
    static RecordName StoryName(int64_t n) { return RecordName{"story", n}; }

    // Loading the saved career, once at start-up after the registry and the pool are built
    // from the initial data. No key "day" means no career: the world stays as it is. Damage
    // costs what is damaged alone (see above); the load itself fails only when the disk cannot
    // be read. The career state, the language and the volume are set here; the screens that
    // show them are the controller's to refresh with what this returns.
    struct Loaded {
        bool career = false;  // a saved career was found and loaded
    };
    Result<Loaded> LoadGame();
    // The random source's state of the loaded career, put back once more: the start-up draws
    // after the load must not change how the career goes on.
    void ResumeRandom();
    // Whether the last load found the league's offers (then the start-up does not draw new ones).
    bool LeagueLoaded() const { return leagueLoaded_; }

    // Saving the whole career. Refused while a day advance runs; a failure (a full disk, a
    // folder that may not be written, the database held by another program) leaves the last
    // committed career on disk, and the changes wait in the store for the next flush.
    enum class Durability {
        Full,    // the quit, the explicit save, going to the background
        Normal,  // the autosave
    };
    Status SaveGame(Durability durability = Durability::Full);

    // Why the last save failed, in the three languages, for the message the player sees.
    const Message& FailureReason() const { return failureReason_; }

    // What the last save did to the records: written, left unchanged, deleted.
    const SaveManager::BatchCounts& LastSave() const;

    // Every career key as the store holds it, checked as a load checks it: one line per key
    // that a load would refuse.
    static std::vector<std::string> KeyProblems(const MatchSave& store);

    // Whether the store holds a career at all (its day, or any player, team or tournament
    // record), whole or not: a store that does not is a first run or a new career.
    static bool HasCareer(const MatchSave& store, const SaveManager& files);
    // What keeps the stored career from loading whole, one line each naming the key or record:
    // every career key missing, of the wrong type or outside what the game writes (the day
    // past the calendar's end included), the user's club or one of the registry's teams
    // (`worldTeams`, the names of entries 1 ... of the world's registry) without its record,
    // the calendar without one of its entries. Empty when there is no career, or a whole one.
    // The load refuses such a career, and the save check reports it.
    static std::vector<std::string> Unloadable(const MatchSave& store, const SaveManager& files,
                                               const std::vector<std::string>& worldTeams);

private:
    void LoadKeys();
    // The players; `savedPoolSize` is the pool's size at saving, when known (0 otherwise).
    void LoadPlayers(std::size_t savedPoolSize);
    void LoadTeams();
    void LoadTournaments();
    void LoadHistory();
    void LoadStory();
    void LoadLeague();
    std::optional<ContinuationInfo> ReadContinuation();
    // The registry's order (before the ranking is built), then the rest.
    void ContinueOrder(const ContinuationInfo& info);
    void ContinueState(const ContinuationInfo& info);
    void SetCareerKeys();
    Status WriteRecords();
    // Drops every record word + n whose n lies outside first ... end - 1: what a save of a
    // pool, registry, calendar or league smaller than the stored one would leave behind.
    Status DropStale(const RecordName& word, int64_t first, int64_t end,
                     const std::function<Status(int64_t)>& drop);
    void Warn(const std::string& message);

    Parts parts_;
    Message failureReason_;
    std::optional<std::string> loadedRandom_;
    bool leagueLoaded_ = false;
    // The snapshot of every calendar entry as the records in the store hold it (empty when not
    // known), and the record store's generation they belong to.
    std::vector<std::string> savedTournaments_;
    // The same for the pool's players: the record each entry was last saved as.
    std::vector<std::optional<PlayerInfo>> savedPlayers_;
    // How many of the story's first samples the store holds as they are (a sample never
    // changes once recorded, so only the ones after them are written).
    std::size_t savedStory_ = 0;
    uint64_t savedGeneration_ = 0;
};

}  // namespace quillor
