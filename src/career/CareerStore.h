#pragma once
// Saving and loading the whole career: the career keys in the settings store and the record
// files of the players, the teams with their academies and the tournaments, in the order the
// game has always written and read them, and after them the record of the career's history
// (for its summary at the end). The controller calls SaveGame when the app quits and
// LoadGame once from its start-up.
//
// A save happens whole or not at all. Writing the records one by one over the old ones, as the
// plain order reads, would leave a career that no longer loads, or loads half old and half new,
// when the app is killed during a save (a phone closing it, the battery running out). So the
// same records, with the same names and bytes, are collected into a batch of the save folder
// (RecordFiles): the changed ones are written to a staging folder and synced, then the career
// keys and the commit marker "commit" (the batch's generation) go to the settings store in one
// flush, which is the moment the new career exists; then the staged records are moved into
// place. At the next start Recover finishes a committed batch or throws away one that never
// committed, so a load always finds exactly the old career or exactly the new one.
//
// A record whose bytes are the same as its file's (most of a career's 25 000 records on a
// usual day) is not written at all: the folder ends exactly as a full rewrite would leave it,
// because the batch applies the same deletions and writes and only leaves out the writes that
// change nothing.
//
// A save while a day advance runs would store a day that is counted but half played: SaveGame
// refuses then (CareerState::nextDay is set). The controller finishes the day first, without
// screens, and saves after.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/RecordFiles.h"
#include "platform/Result.h"

namespace quillor {

class AudioOutput;
class CareerHistory;
class Events;
class Log;
class MatchSave;
class RandomSource;
class SaveManager;
class SettingsScreen;
class Team;
class Teams;
class TournamentRecords;

class CareerStore {
public:
    // What a save reads and a load fills, all owned by the controller and outliving this.
    struct Parts {
        MatchSave& matchSave;
        SaveManager& files;
        Teams& teams;
        std::shared_ptr<Team>& myTeam;
        Events& events;
        TournamentRecords& tournaments;
        SettingsScreen& settings;
        AudioOutput& audio;
        RandomSource& random;
        Log& log;
        CareerHistory& history;
    };
    explicit CareerStore(Parts parts);

    // The key of the commit marker: the generation of the last committed save.
    static constexpr const char* kCommitKey = "commit";

    // The welcome label takes text 60 of the translation table when a load has looked for a
    // career (the welcome screen's; set by the controller).
    std::function<void()> showWelcomeText;

    // Loading the saved career, once at start-up after the registry and the pool are built
    // from the initial data: first Recover, then keys and records in their order. No key "day"
    // means no career: the world stays as it is. A team whose file is missing keeps its values
    // from the initial data, with a warning in the log. Fails only when recovery fails.
    Status LoadGame();

    // Saving the whole career. Refused while a day advance runs; a failure (a full disk)
    // leaves the last committed career on disk and the store's career keys as they were.
    Status SaveGame();

    // Finishing or discarding a save that a crash interrupted (see above); LoadGame and
    // SaveGame run it first.
    Status Recover();

    // What the last save did to the record files: written, left unchanged, deleted.
    const RecordFiles::BatchCounts& LastSave() const;

private:
    struct KeyBackup;
    void SetCareerKeys(KeyBackup& backup);
    Status WriteRecords();
    void LoadPlayers();
    void LoadTeams();
    void LoadTournaments();
    void LoadHistory();
    std::optional<int64_t> CommittedGeneration() const;
    void Warn(const std::string& message);

    Parts parts_;
};

}  // namespace quillor
