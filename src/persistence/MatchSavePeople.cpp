/*
 * Stores pool players, academy youngsters and teams as records in files_ and reads them back.
 * Saving turns the live object into an info record with ToInfo; loading decodes that record first
 * and touches the live object only once decoding has succeeded. A team takes its academy along
 * when academies_ is set, and that helper is handed this MatchSave to work with. Failed loads of
 * pool players and teams are warned about here, while a failed youngster load is only returned.
 */
#include "persistence/MatchSave.h"

// The records of the pool's players, the academies' youngsters and the teams.

#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "platform/EscapedText.h"

namespace quillor {

// --- Players, academy players and teams -----------------------------------------------------

template <class NameOf>
Status MatchSave::DeleteRun(int32_t from, NameOf names) {
    // The run ends at the first number without a record, so numbers must have no gaps: with 1, 2
    // and 4 stored, a run from 1 deletes 1 and 2 and leaves 4.
    for (int32_t n = from; files_.SaveExists(names(n)); ++n) {
        if (Status s = files_.DeleteFile(names(n)); !s.Ok()) return s;
    }
    return Status::Success();
}

Status MatchSave::SavePlayer(const Player& player, int32_t indexer) {
    return files_.Save(player.ToInfo(true), PlayerName(indexer));
}

Status MatchSave::LoadPlayer(int32_t indexer, Players& pool) const {
    Result<PlayerInfo> info = files_.Load<PlayerInfo>(PlayerName(indexer));
    if (!info.Ok()) {
        Warn("player " + std::to_string(indexer) + " not loaded: " + info.error);
        return Status::Failure(info.error);
    }
    pool.LoadPlayer(indexer, *info.value);
    return Status::Success();
}

// Pool numbers run from 1, academy numbers from 0; a wrong start would find no record and delete
// nothing, or miss the first one.
Status MatchSave::RewritePlayerData() {
    return DeleteRun(1, [](int32_t n) { return PlayerName(n); });
}

Status MatchSave::SavePlayerAcademy(const Player& player, int32_t indexer,
                                    const std::string& teamname) {
    return files_.Save(player.ToInfo(false), AcademyPlayerName(teamname, indexer));
}

Result<std::shared_ptr<Player>> MatchSave::LoadPlayerAcademy(int32_t indexer,
                                                             const std::string& teamname) const {
    using Loaded = Result<std::shared_ptr<Player>>;
    Result<PlayerInfo> info = files_.Load<PlayerInfo>(AcademyPlayerName(teamname, indexer));
    if (!info.Ok()) return Loaded::Failure(info.error);
    auto player = std::make_shared<Player>();
    player->LoadInfo(*info.value);
    player->stats.clear();  // a youngster has played no recorded match
    return Loaded::Success(std::move(player));
}

Status MatchSave::RewritePlayerDataAcademy(const std::string& teamname) {
    return DeleteRun(0, [&teamname](int32_t n) { return AcademyPlayerName(teamname, n); });
}

Status MatchSave::SaveTeam(const Team& team, int32_t indexer) {
    // The academy is saved first, and its failure returns before the team's own record is written.
    if (academies_ != nullptr) {
        if (Status s = academies_->SaveAcademy(*this, team); !s.Ok()) return s;
    }
    return files_.Save(team.ToInfo(), TeamName(indexer));
}

Status MatchSave::LoadTeam(int32_t indexer, Teams& teams) {
    Result<TeamInfo> info = files_.Load<TeamInfo>(TeamName(indexer));
    if (!info.Ok()) {
        Warn("team " + std::to_string(indexer) + " not loaded, it keeps its initial values: " +
             info.error);
        return Status::Failure(info.error);
    }
    Team& team = teams.LoadTeam(indexer, *info.value);
    if (academies_ == nullptr) return Status::Success();
    std::vector<std::string> lost;
    // The team is already loaded here, so a failure returned from this point on concerns the
    // academy alone.
    Status academy = academies_->LoadAcademy(*this, team, lost);
    for (const std::string& youngster : lost) Warn(youngster);
    if (!academy.Ok()) {
        Warn("academy of " + QuotedText(team.teamName) + " not loaded, the team starts a new one: " +
             academy.error);
    }
    return academy;
}

Status MatchSave::RewriteDataTeam(int32_t indexer) { return files_.DeleteFile(TeamName(indexer)); }

}  // namespace quillor
