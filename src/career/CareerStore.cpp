#include "career/CareerStore.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

#include "career/CareerHistory.h"
#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "competitions/TournamentRecords.h"
#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/AudioOutput.h"
#include "platform/Log.h"
#include "ui/SettingsScreen.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// The records a career save writes, by the first word of their names. Only their contents are
// remembered for skipping unchanged records; the match records are never rewritten.
bool IsCareerRecord(const RecordName& name) {
    if (name.Parts().empty() || name.Parts().front().IsNumber()) return false;
    const std::string& word = name.Parts().front().Text();
    return word == "player" || word == "team" || word == "academyInfo" || word == "aplayer" ||
           word == "tournament" || word == "career";
}

// A stored setting back into its ring of three values.
int32_t Setting(int32_t stored) { return std::clamp(stored, 0, 2); }

}  // namespace

// The career keys as they were before a save set them, to put back when the save fails: the
// store commits every pending change at its next flush, and a failed save must not have a
// daily flush commit its keys (or its marker) later without its records.
struct CareerStore::KeyBackup {
    struct Key {
        std::string key;
        bool existed = false;
        bool text = false;
        int32_t number = 0;
        std::string string;
    };
    std::vector<Key> keys;

    void Remember(const MatchSave& store, const char* key, bool text) {
        Key k{key, store.HasKey(key), text, 0, {}};
        if (k.existed && text) k.string = store.GetString(key);
        if (k.existed && !text) k.number = store.GetInt(key);
        keys.push_back(std::move(k));
    }
    void Restore(MatchSave& store) const {
        for (const Key& k : keys) {
            if (!k.existed) {
                store.DeleteKey(k.key);
            } else if (k.text) {
                store.SetString(k.key, k.string);
            } else {
                store.SetInt(k.key, k.number);
            }
        }
    }
};

CareerStore::CareerStore(Parts parts) : parts_(parts) {
    parts_.files.Files().RememberContentsOf(IsCareerRecord);
}

void CareerStore::Warn(const std::string& message) { parts_.log.Warning(message); }

std::optional<int64_t> CareerStore::CommittedGeneration() const {
    if (!parts_.matchSave.HasKey(kCommitKey)) return std::nullopt;
    return parts_.matchSave.GetInt(kCommitKey);
}

const RecordFiles::BatchCounts& CareerStore::LastSave() const {
    return parts_.files.Files().LastBatch();
}

Status CareerStore::Recover() {
    Status s = parts_.files.Files().Recover(CommittedGeneration());
    if (!s.Ok()) Warn("an interrupted career save could not be finished: " + s.error);
    return s;
}

// --- Loading --------------------------------------------------------------------------------

Status CareerStore::LoadGame() {
    if (Status s = Recover(); !s.Ok()) return s;
    MatchSave& store = parts_.matchSave;

    // 1. No career saved: the world stays as the initial data set it up.
    if (!store.HasKey("day")) {
        if (showWelcomeText) showWelcomeText();
        return Status::Success();
    }

    // 2-5. Settings and the career values.
    CareerState::rateSetting = static_cast<uint8_t>(Setting(store.GetInt("refresher")));
    parts_.settings.FrameLangugage(true);
    CareerState::skipResults = static_cast<uint8_t>(Setting(store.GetInt("resu")));
    parts_.settings.ResultsLangugage();
    CareerState::day = store.GetInt("day");
    CareerState::stage = store.GetInt("stage");
    CareerState::stagexp = store.GetInt("stagexp");
    CareerState::sponsorKarma = store.GetInt("sponsorKarma");
    CareerState::influence = store.GetInt("influence");
    CareerState::tournamentList = store.GetInt("listt");
    TranslateObject::language = static_cast<Language>(Setting(store.GetInt("lang")));
    parts_.settings.UpdateLangugage();
    parts_.settings.SoundSetting(static_cast<float>(store.GetInt("volume")) * 0.01f);

    // 6-9. The pool, the registry, then every roster rebuilt from the players' team names and
    //      put back in the order its team record saved.
    LoadPlayers();
    LoadTeams();
    parts_.teams.GeneratePlayers(parts_.random);
    // The ranking built at start-up ordered the initial data's teams; the loaded ones sit in
    // the entries in their saved ranking order, so sorting them by their points gives back
    // the ranking of the moment of saving (ties keep that order). Left alone, the main menu
    // and the first day's invitations would read a ranking of the initial data.
    parts_.teams.GroupTeams();

    // 10. The calendar, and what the career has done in it.
    LoadTournaments();
    LoadHistory();

    // 11. The user's team, found by name; the default team stays when none matches.
    const std::string myteam = store.GetString("myteam");
    if (showWelcomeText) showWelcomeText();
    for (std::size_t n = 1; n < parts_.teams.teams.size(); ++n) {
        if (parts_.teams.teams[n]->teamName == myteam) {
            parts_.myTeam = parts_.teams.teams[n];
            break;
        }
    }
    return Status::Success();
}

void CareerStore::LoadPlayers() {
    Players& pool = parts_.teams.playersInfo;
    pool.players[0] = std::make_shared<Player>();
    for (int32_t n = 1; parts_.files.SaveExists(MatchSave::PlayerName(n)); ++n) {
        parts_.matchSave.LoadPlayer(n, pool);  // a damaged one is logged and keeps its values
    }
}

void CareerStore::LoadTeams() {
    std::vector<std::shared_ptr<Team>>& teams = parts_.teams.teams;
    // Teams were saved in ranking order, so a missing file n does not mean that entry n's
    // initial team is the lost one: the lost team is the one no other file holds.
    std::vector<Team> initial;
    for (std::size_t n = 1; n < teams.size(); ++n) initial.push_back(*teams[n]);

    std::vector<int32_t> missing;
    std::unordered_set<std::string> loaded;
    for (std::size_t n = 1; n < teams.size(); ++n) {
        const auto entry = static_cast<int32_t>(n);
        const RecordName name = MatchSave::TeamName(entry);
        if (!parts_.files.SaveExists(name) || !parts_.files.Load<TeamInfo>(name).Ok()) {
            missing.push_back(entry);
            continue;
        }
        parts_.matchSave.LoadTeam(entry, parts_.teams);  // an academy that fails is logged
        loaded.insert(teams[n]->teamName);
    }

    std::size_t next = 0;
    for (int32_t entry : missing) {
        while (next < initial.size() && loaded.count(initial[next].teamName) != 0) ++next;
        if (next == initial.size()) {
            Warn("team file " + std::to_string(entry) + " is missing or damaged and no team of "
                 "the initial data is left for it");
            continue;
        }
        *teams[static_cast<std::size_t>(entry)] = initial[next];
        loaded.insert(initial[next].teamName);
        Warn("team file " + std::to_string(entry) + " is missing or damaged: " +
             initial[next].teamName + " keeps its values from the initial data");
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

void CareerStore::LoadTournaments() {
    std::vector<std::shared_ptr<Tournament>> list;
    for (int32_t n = 0; parts_.files.SaveExists(TournamentRecords::TournamentName(n)); ++n) {
        Result<std::shared_ptr<Tournament>> t = parts_.tournaments.LoadTournament(n);
        if (!t.Ok()) {
            // A tournament is known by its index: the later ones cannot move up a place.
            Warn("calendar read up to entry " + std::to_string(n) + ": " + t.error);
            break;
        }
        list.push_back(std::move(*t.value));
    }
    parts_.events.SetTournaments(std::move(list));
}

// --- Saving ---------------------------------------------------------------------------------

void CareerStore::SetCareerKeys(KeyBackup& backup) {
    MatchSave& store = parts_.matchSave;
    const struct {
        const char* key;
        int32_t value;
    } numbers[] = {
        {"refresher", CareerState::rateSetting},  {"resu", CareerState::skipResults},
        {"day", CareerState::day},                {"stage", CareerState::stage},
        {"stagexp", CareerState::stagexp},        {"sponsorKarma", CareerState::sponsorKarma},
        {"influence", CareerState::influence},
    };
    for (const auto& k : numbers) {
        backup.Remember(store, k.key, false);
        store.SetInt(k.key, k.value);
    }
    backup.Remember(store, "myteam", true);
    store.SetString("myteam", parts_.myTeam ? parts_.myTeam->teamName : std::string());
    backup.Remember(store, "listt", false);
    store.SetInt("listt", CareerState::tournamentList);
    backup.Remember(store, "lang", false);
    store.SetInt("lang", static_cast<int32_t>(TranslateObject::language));
    backup.Remember(store, "volume", false);
    store.SetInt("volume", static_cast<int32_t>(parts_.audio.Volume() * 100.0f));
}

Status CareerStore::WriteRecords() {
    MatchSave& store = parts_.matchSave;

    // Players 1 ... size - 1; the placeholder at 0 is never saved.
    if (Status s = store.RewritePlayerData(); !s.Ok()) return s;
    const auto& pool = parts_.teams.playersInfo.players;
    for (std::size_t n = 1; n < pool.size(); ++n) {
        if (Status s = store.SavePlayer(*pool[n], static_cast<int32_t>(n)); !s.Ok()) return s;
    }

    // Teams in ranking order as last sorted, each with its academy; the placeholder ranks last
    // and is not saved.
    Teams& teams = parts_.teams;
    for (std::size_t n = 1; n < teams.teams.size(); ++n) {
        const auto entry = static_cast<int32_t>(n);
        if (Status s = store.RewriteDataTeam(entry); !s.Ok()) return s;
        if (entry - 1 >= teams.RankingSize()) {
            return Status::Failure("the ranking holds fewer teams than the registry");
        }
        if (Status s = store.SaveTeam(*teams.GetTeamPlacement(entry - 1), entry); !s.Ok()) return s;
    }

    // Every calendar entry, each cleared first.
    const auto& calendar = parts_.events.GetTournaments();
    for (std::size_t n = 0; n < calendar.size(); ++n) {
        const auto entry = static_cast<int32_t>(n);
        if (Status s = parts_.tournaments.RewriteTournament(entry); !s.Ok()) return s;
        if (Status s = parts_.tournaments.SaveTournament(*calendar[n], entry); !s.Ok()) return s;
    }

    // What the career has done, for its summary.
    return parts_.files.Save(parts_.history.ToInfo(), MatchSave::CareerName());
}

Status CareerStore::SaveGame() {
    if (CareerState::nextDay) {
        Warn("career not saved: a day advance is running");
        return Status::Failure("a day advance is running; finish the day before saving");
    }
    if (Status s = Recover(); !s.Ok()) return s;
    RecordFiles& files = parts_.files.Files();
    MatchSave& store = parts_.matchSave;
    // The match records stored since the end of the last day were written without waiting
    // for the disk; the career about to be committed refers to them.
    if (Status s = files.Sync(); !s.Ok()) {
        Warn("career not saved, the last saved career stays: " + s.error);
        return s;
    }
    const int64_t generation = CommittedGeneration().value_or(0) + 1;

    KeyBackup backup;
    SetCareerKeys(backup);
    Status s = files.BeginBatch();
    if (s.Ok()) s = WriteRecords();
    if (s.Ok()) s = files.StageBatch(generation);
    if (s.Ok()) {
        // The commit: the career keys and the marker reach the disk in one transaction.
        backup.Remember(store, kCommitKey, false);
        store.SetInt(kCommitKey, static_cast<int32_t>(generation));
        if (!store.Flush()) s = Status::Failure("the settings store refused the career save");
    }
    if (!s.Ok()) {
        files.AbandonBatch();
        backup.Restore(store);
        Warn("career not saved, the last saved career stays: " + s.error);
        return s;
    }
    if (Status applied = files.ApplyBatch(); !applied.Ok()) {
        Warn("career saved, its records are moved into place at the next start: " + applied.error);
        return applied;
    }
    return Status::Success();
}

}  // namespace quillor
