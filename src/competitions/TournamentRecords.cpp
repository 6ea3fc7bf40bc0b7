/*
 * Stores a tournament as a small tree of records and rebuilds it from them. The tournament record
 * refers to its groups and play-off matches, and each group record refers to its matches; teams
 * are stored by name and looked up again on loading. Record names are computed from the calendar
 * index k and the positions within the tournament, so saving, loading and deleting must use the
 * same numbering from zero. Saving and deleting both go through Writer, which keeps the first
 * error, while loading returns a failure instead of a partly read tournament.
 */
#include "competitions/TournamentRecords.h"

#include <utility>

#include "competitions/Events.h"
#include "competitions/Tournament.h"
#include "core/SaveRecords.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "persistence/SaveManager.h"

namespace quillor {

namespace {

// The stored text of an empty placement slot.
constexpr const char* kNoTeam = "null";

// A match record can leave a team out altogether. The team lists cannot, because an entry's
// position has a meaning there, so they replace the missing value with kNoTeam.
std::optional<std::string> NameOf(const std::shared_ptr<Team>& team) {
    if (!team) return std::nullopt;
    return team->teamName;
}

MatchSettingInfo ToInfo(const MatchSetting& match) {
    MatchSettingInfo info;
    info.team1 = NameOf(match.team1);
    info.team2 = NameOf(match.team2);
    info.type = static_cast<uint8_t>(match.type);
    info.winner = match.winner;
    info.day = match.day;
    return info;
}

// Records are written one after the other; the first failure ends the save.
class Writer {
public:
    explicit Writer(SaveManager& files) : files_(files) {}

    template <class T>
    void Save(const T& record, const RecordName& name) {
        // After a failure the later calls do nothing, so status keeps the first error and callers
        // can go on to the end without checking each step.
        if (status.Ok()) status = files_.Save(record, name);
    }
    void Delete(const RecordName& name) {
        if (status.Ok()) status = files_.DeleteFile(name);
    }

    Status status;

private:
    SaveManager& files_;
};

}  // namespace

TournamentRecords::TournamentRecords(SaveManager& files, const Teams& teams,
                                     std::vector<std::string> logoKeys)
    : files_(files), teams_(teams), logoKeys_(std::move(logoKeys)) {}

// --- writing --------------------------------------------------------------------------------

Status TournamentRecords::SaveTournament(const Tournament& tournament, int32_t k) {
    // Records are written from the bottom up: matches, then their group, and the tournament last.
    // If any part fails, the tournament record that would refer to it is not written.
    Writer writer(files_);
    TournamentInfo info;

    if (!tournament.groups.empty()) {
        std::vector<std::string> groupNames;
        for (std::size_t g = 0; g < tournament.groups.size(); ++g) {
            const TeamGroup& group = tournament.groups[g];
            const auto gi = static_cast<int32_t>(g);
            TeamGroupInfo groupInfo;
            std::vector<std::string> teams;
            // An empty slot is written as text instead of being dropped, so the teams after it
            // keep their slot numbers and stay in line with the points.
            for (const auto& team : group.teams) teams.push_back(NameOf(team).value_or(kNoTeam));
            std::vector<std::string> matches;
            for (std::size_t m = 0; m < group.matches.size(); ++m) {
                // The name comes from three positions: for k = 4, gi = 1 and m = 2 it is the third
                // match of the second group in calendar entry 4.
                const RecordName name = GroupMatchName(k, gi, static_cast<int32_t>(m));
                writer.Save(ToInfo(group.matches[m]), name);
                matches.push_back(name.Joined());
            }
            groupInfo.teams = std::move(teams);
            groupInfo.matches = std::move(matches);
            groupInfo.points = group.points;
            const RecordName name = GroupName(k, gi);
            writer.Save(groupInfo, name);
            groupNames.push_back(name.Joined());
        }
        info.groups = std::move(groupNames);
    }

    // The play-offs whenever they exist, unknown teams empty.
    auto saveRound = [&](const std::vector<MatchSetting>& round, auto nameOf) {
        // Shared by both rounds; nameOf is the function that names a match of that round from k
        // and its position.
        std::vector<std::string> names;
        for (std::size_t i = 0; i < round.size(); ++i) {
            const RecordName name = nameOf(k, static_cast<int32_t>(i));
            writer.Save(ToInfo(round[i]), name);
            names.push_back(name.Joined());
        }
        return names;
    };
    if (!tournament.quarterFinals.empty())
        info.quarterFinals = saveRound(tournament.quarterFinals, QuarterName);
    if (!tournament.semiFinals.empty())
        info.semiFinals = saveRound(tournament.semiFinals, SemiName);
    // An empty final leaves info.final unset, and that absence is what the loader tests.
    if (!tournament.final.IsEmpty()) {
        writer.Save(ToInfo(tournament.final), FinalName(k));
        info.final = FinalName(k).Joined();
    }

    info.title = tournament.title;
    info.type = tournament.type;
    info.logo = tournament.logo;
    info.day = tournament.day;
    info.prizePool = tournament.prizePool;
    info.indexerStart = tournament.indexerStart;
    // An undrawn tournament stores no list at all, which differs from a list of empty slots.
    if (!tournament.placements.empty()) {
        std::vector<std::string> placements;
        for (const auto& team : tournament.placements)
            placements.push_back(NameOf(team).value_or(kNoTeam));
        info.placements = std::move(placements);
    }
    info.state = tournament.state;
    info.tier = tournament.tier;
    info.btype = tournament.btype;
    info.open = tournament.open;
    info.majorPoints = tournament.majorPoints;
    info.unlockEvent = tournament.unlockEvent;
    info.isCalled = tournament.isCalled;
    info.isMajor = tournament.isMajor;
    writer.Save(info, TournamentName(k));
    return writer.status;
}

// --- reading --------------------------------------------------------------------------------

Result<std::shared_ptr<Tournament>> TournamentRecords::LoadTournament(int32_t k) const {
    using Loaded = Result<std::shared_ptr<Tournament>>;
    // Without the top record nothing else can be found, so its error is returned at once.
    const Result<TournamentInfo> read = files_.Load<TournamentInfo>(TournamentName(k));
    if (!read.Ok()) return Loaded::Failure(read.error);
    const TournamentInfo& info = *read.value;

    auto tournament = std::make_shared<Tournament>(info.state);
    Tournament& t = *tournament;
    t.title = info.title.value_or(std::string());
    t.type = info.type.value_or(std::string());
    t.btype = info.btype;
    t.tier = info.tier;
    t.open = info.open;
    t.indexerStart = info.indexerStart;
    t.unlockEvent = info.unlockEvent;
    t.day = info.day;
    t.prizePool = info.prizePool;
    t.majorPoints = info.majorPoints;
    t.isCalled = info.isCalled;
    t.isMajor = info.isMajor;
    // A stored logo that cannot be matched to one of the known keys becomes the empty string,
    // which means no logo.
    t.logo = LogoSprite(logoKeys_, info.logo.value_or(std::string())).value_or(std::string());

    // Turns a stored name back into a team; both a missing name and the text kNoTeam give an empty
    // slot.
    auto teamNamed = [&](const std::optional<std::string>& name) -> std::shared_ptr<Team> {
        if (!name || *name == kNoTeam) return nullptr;
        return teams_.GetTeam(*name);
    };
    // The match reader below returns a plain match and cannot report a failure itself, so it
    // leaves the first error here. The blank match it returns then is never seen by a caller,
    // because the checks further down discard the whole tournament.
    std::string error;
    auto match = [&](const RecordName& name) {
        MatchSetting setting;
        const Result<MatchSettingInfo> stored = files_.Load<MatchSettingInfo>(name);
        if (!stored.Ok()) {
            if (error.empty()) error = stored.error;
            return setting;
        }
        setting.team1 = teamNamed(stored.value->team1);
        setting.team2 = teamNamed(stored.value->team2);
        // A stored type above 2 becomes 0, so 7 is read as 0. This keeps the value within the
        // three formats that MatchSetting::ToString indexes.
        setting.type = static_cast<MatchType>(stored.value->type <= 2 ? stored.value->type : 0);
        setting.winner = stored.value->winner;
        setting.day = stored.value->day;
        return setting;
    };

    if (info.placements) {
        for (const std::string& name : *info.placements) t.placements.push_back(teamNamed(name));
    }
    if (info.groups) {
        for (std::size_t g = 0; g < info.groups->size(); ++g) {
            const auto gi = static_cast<int32_t>(g);
            // Only the length of the stored list is used; the name is computed again from k and
            // the position.
            const Result<TeamGroupInfo> stored = files_.Load<TeamGroupInfo>(GroupName(k, gi));
            if (!stored.Ok()) return Loaded::Failure(stored.error);
            TeamGroup group;
            for (const std::string& name :
                 stored.value->teams.value_or(std::vector<std::string>{})) {
                group.teams.push_back(teamNamed(name));
            }
            group.points = stored.value->points.value_or(std::vector<uint8_t>{});
            // Keeps the points parallel to the teams: with four teams, two stored values gain two
            // zeros and six are cut to four.
            group.points.resize(group.teams.size(), 0);
            const std::size_t matchCount =
                stored.value->matches ? stored.value->matches->size() : 0;
            for (std::size_t m = 0; m < matchCount; ++m) {
                group.matches.push_back(match(GroupMatchName(k, gi, static_cast<int32_t>(m))));
            }
            t.groups.push_back(std::move(group));
        }
    }
    if (info.quarterFinals) {
        for (std::size_t q = 0; q < info.quarterFinals->size(); ++q) {
            t.quarterFinals.push_back(match(QuarterName(k, static_cast<int32_t>(q))));
        }
    }
    if (info.semiFinals) {
        for (std::size_t s = 0; s < info.semiFinals->size(); ++s) {
            t.semiFinals.push_back(match(SemiName(k, static_cast<int32_t>(s))));
        }
    }
    // Covers every group, quarter-final and semi-final match read above. The final is read later
    // and needs its own check.
    if (!error.empty()) return Loaded::Failure(error);

    if (info.final) {
        t.final = match(FinalName(k));
        if (!error.empty()) return Loaded::Failure(error);
    } else if (t.btype == Tournament::kMainEvent) {
        // A main event stored without a final gets the date and format GenerateMatches would give
        // it: a start on day 10 puts it on day 16.
        t.final.type = MatchType::BO5;
        t.final.day = t.day + 6;
    }
    // A drawn main event always has its bracket: GenerateMatches adds the rounds that are
    // missing, empty, and keeps the groups' matches and a read final's teams.
    if (t.btype == Tournament::kMainEvent && !t.groups.empty()) {
        // GenerateMatches replaces the final each time, so the one read or prepared above is put
        // aside and restored afterwards.
        const MatchSetting keptFinal = t.final;
        t.GenerateMatches();
        t.final = keptFinal;
    }
    return Loaded::Success(std::move(tournament));
}

// --- clearing -------------------------------------------------------------------------------

Status TournamentRecords::RewriteTournament(int32_t k) {
    // Looks for the records by name instead of reading the tournament record, so it works even
    // when that record cannot be read. SaveTournament numbers without gaps, so the first missing
    // name ends each search.
    Writer writer(files_);
    for (int32_t g = 0; files_.SaveExists(GroupName(k, g)); ++g) {
        // A group's matches go before the group record. Deleting a record does not upset the
        // search, because the next test is for the following number.
        for (int32_t m = 0; files_.SaveExists(GroupMatchName(k, g, m)); ++m) {
            writer.Delete(GroupMatchName(k, g, m));
        }
        writer.Delete(GroupName(k, g));
        // Stops before the next group once a deletion has failed, leaving the remaining groups as
        // they are.
        if (!writer.status.Ok()) return writer.status;
    }
    // No return is needed after these loops: once something has failed, Delete does nothing, and
    // the rising number still ends the loop.
    for (int32_t q = 0; files_.SaveExists(QuarterName(k, q)); ++q) writer.Delete(QuarterName(k, q));
    for (int32_t s = 0; files_.SaveExists(SemiName(k, s)); ++s) writer.Delete(SemiName(k, s));
    if (files_.SaveExists(FinalName(k))) writer.Delete(FinalName(k));
    // The top record goes last, and stays if any earlier deletion failed.
    writer.Delete(TournamentName(k));
    return writer.status;
}

}  // namespace quillor
