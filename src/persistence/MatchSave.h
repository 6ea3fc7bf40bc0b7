#pragma once
// The career's storage on top of the record store and the key-value settings store: keyed
// values under the save slot, and the numbered records of played matches.
//
// Keyed values. Every key is stored with the suffix "save" + the save slot (always 1): "day"
// is stored as "daysave1", "day" + 7 as "day7save1". Keys with a number in them are built
// from their parts by Key({"day", 7}), a plain join, as the stored keys of a career have
// always been. Unlike record names the join is unambiguous here: the game's keys are fixed
// words, each optionally with one decimal number at the start or end ("saver", "refresher",
// "resu", "day", "stage", "stagexp", "sponsorKarma", "influence", "myteam", "listt", "lang",
// "volume", "difficulty", "stockBought", "teamChosen", "day" + n, "0rounds" + n ... "4rounds" +
// n). No part is user text, no word is a prefix of another word followed by digits, and no key
// ends in "save" + digits, so taking the last "save" + digits off a stored key and splitting the
// rest at its digit runs gives the parts back. New keys must keep to that shape (never a team
// name or nickname in a key).
//
// Match records. Storing match n (n = the counter "index") sets the keys "day" + n and
// "0rounds" + n ... for the maps played, the map summary "matchres" + n and one statistics
// line per player and map under the record name (slot, nickname, n) with the parts apart, so
// slot 0 + "ace1" + 23 and slot 0 + "ace12" + 3 are two records. Then the counter becomes
// n + 1. Nothing is flushed here: the day's matches reach the disk together with the day's
// flush, in one transaction, and a career save that refers to them commits with them at the
// latest.
//
// A match record never changes once stored, so the records of the last days (every line the
// daily statistics refresh, the tournaments' tables and the results screen read) are also kept
// here in memory, and so are the lines read back from the disk for older records, for as long
// as they are recent: reading a player's lines of a recent match costs no look-up on disk.
//
// Players, academy players and teams. Each is one record: "player" + n, "aplayer" + team name
// + n, "team" + n (the team's academy goes first, through AcademyRecords). A missing or
// damaged record is reported to the caller and logged as a warning; the player or team it was
// meant for keeps what it had (the initial world's values).
//
// The bodies are in one file per job: MatchSave.cpp (keyed values), MatchSaveRecords.cpp
// (match records), MatchSavePeople.cpp (players, academy players and teams).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MatchRecords.h"
#include "core/SaveRecords.h"
#include "core/Stat.h"
#include "persistence/AcademyRecords.h"
#include "persistence/MatchRecord.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/RecordName.h"
#include "platform/SettingsStore.h"

namespace quillor {

class Player;
class Players;
class Team;
class Teams;

class MatchSave : public MatchRecords {
public:
    // True while a match record is being written; the match driver waits for it to clear.
    static inline bool isLoading = false;

    // `academies` stores the academy with each team; without one (tools without a club
    // layer) teams are stored and read without their academy.
    MatchSave(SettingsStore& store, SaveManager& files, Log& log,
              AcademyRecords* academies = nullptr);
    MatchSave(const MatchSave&) = delete;
    MatchSave& operator=(const MatchSave&) = delete;

    // Keys: the plain join of fixed words and numbers (Key({"day", 7}) is "day7"), and the
    // form the store holds it under ("day7save1").
    static std::string Key(std::initializer_list<RecordName::Part> parts);
    static std::string StoredKey(std::string_view key);

    // Keyed values of the career. Missing keys read as the default, 0 or the empty text, so
    // a career saved with fewer keys still loads. Changes reach the disk with Flush.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    int32_t GetInt(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    std::string GetString(std::string_view key) const;
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    bool Flush();

    // The match counter "index": the number the next match record gets. ResetIndex starts a
    // new career at 0. The counter never goes back: a missing or damaged one is rebuilt from
    // the highest match record stored + 1 (with a warning when there are records), and one
    // that is behind the stored records is moved past them.
    int32_t GetIndex() const;
    Status ResetIndex();

    // Storing one played match; returns its record number. The records reach the disk with
    // the store's next flush.
    int32_t Save(const MatchRecord& match);
    // The first write of a match record the store refused since the last call (Success when
    // none); the career save reports it.
    Status TakeUnstored();

    // Reading a match record back.
    //   GetDay: the key "day" + indexer, 0 when missing.
    //   LoadStats: the player's lines, one per map in map order, each with the record's day;
    //     none when the player has no line in the record. A line file that should be there
    //     but is missing or damaged is left out with a warning to the log.
    //   LoadMapResults: the 16 entries of the map summary; all 0 (no maps) with a warning
    //     when the summary is missing or damaged.
    //   SideOf: 1 when the player's lines are among the first team's, 2 the second's, 0 none.
    int32_t GetDay(int32_t indexer) const override;
    std::vector<Stat> LoadStats(int32_t indexer, const std::string& nickname) const override;
    std::array<uint8_t, 16> LoadMapResults(int32_t indexer) const override;
    int SideOf(int32_t indexer, const std::string& nickname) const override;

    // Players of the pool. SavePlayer writes "player" + n with the player's match numbers;
    // LoadPlayer hands the record to the pool's entry n (the pool grows when n is its size);
    // RewritePlayerData deletes "player" + 1, 2, ... up to the first number without a record,
    // before a save writes them anew.
    Status SavePlayer(const Player& player, int32_t indexer);
    Status LoadPlayer(int32_t indexer, Players& pool) const;
    Status RewritePlayerData();

    // Academy youngsters of one club, slots from 0, stored without match numbers. The loaded
    // youngster is a new player with an empty list of match records.
    Status SavePlayerAcademy(const Player& player, int32_t indexer, const std::string& teamname);
    Result<std::shared_ptr<Player>> LoadPlayerAcademy(int32_t indexer,
                                                      const std::string& teamname) const;
    Status RewritePlayerDataAcademy(const std::string& teamname);

    // Teams. SaveTeam writes the team's academy, then "team" + n; LoadTeam fills registry
    // entry n and then gives the team a new academy read under its name (when only the
    // academy fails, the team is loaded with an empty new academy, and the academy's error is
    // returned); RewriteDataTeam deletes "team" + n.
    Status SaveTeam(const Team& team, int32_t indexer);
    Status LoadTeam(int32_t indexer, Teams& teams);
    Status RewriteDataTeam(int32_t indexer);

    // The record store underneath, for the records that the stored academies keep.
    SaveManager& Files() const { return files_; }
    // The key-value store underneath.
    SettingsStore& Store() const { return store_; }

    // How many days back the match records are kept in memory: the statistics refresh reads
    // the last 14 days, a tournament's tables the days since its start, the veto card and the
    // computer teams' transfers the last 90.
    static constexpr int32_t kRecentDays = 100;

    // Record names of a match record's files.
    static RecordName IndexName() { return RecordName{"index"}; }
    static RecordName MapResultName(int32_t indexer) { return RecordName{"matchres", indexer}; }
    static RecordName StatName(int32_t slot, const std::string& nickname, int32_t indexer) {
        return RecordName{slot, nickname, indexer};
    }
    // Record names of players, academy records and teams.
    static RecordName PlayerName(int64_t indexer) { return RecordName{"player", indexer}; }
    static RecordName AcademyPlayerName(const std::string& teamname, int32_t indexer) {
        return RecordName{"aplayer", teamname, indexer};
    }
    static RecordName AcademyInfoName(const std::string& teamname) {
        return RecordName{"academyInfo", teamname};
    }
    static RecordName TeamName(int64_t indexer) { return RecordName{"team", indexer}; }
    // The record of what the user's career has done.
    static RecordName CareerName() { return RecordName{"career"}; }

private:
    // A match record kept in memory: its day, map summary and every line in slot order.
    struct RecentMatch {
        int32_t day = 0;
        MapResult summary;
        std::vector<Stat> lines;
    };
    // One player's lines of an older record, as read from the disk.
    struct LoadedLines {
        int32_t day = 0;
        std::vector<Stat> lines;
    };
    // Drops what is kept when the records were deleted, and what is no longer recent.
    void Refresh() const;
    void Forget(int32_t beforeDay) const;
    std::vector<Stat> LoadStatsFromStore(int32_t indexer, const std::string& nickname) const;
    int32_t RebuildIndex(const std::string& why) const;

    static MapResult Summary(const MatchRecord& match);
    void Warn(const std::string& message) const { log_.Warning(message); }
    // Deletes the records names(from), names(from + 1), ... up to the first one missing.
    template <class NameOf>
    Status DeleteRun(int32_t from, NameOf names);

    SettingsStore& store_;
    SaveManager& files_;
    Log& log_;
    AcademyRecords* academies_;

    mutable uint64_t generation_ = 0;  // of the record store, when the kept values were read
    mutable std::optional<int32_t> index_;
    Status unstored_;
    mutable std::map<int32_t, RecentMatch> recent_;
    mutable std::map<std::pair<int32_t, std::string>, LoadedLines> loaded_;
};

}  // namespace quillor
