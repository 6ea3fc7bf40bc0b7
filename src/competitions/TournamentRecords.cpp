/*
 * Turns a tournament into a tree of small records and back; teams are stored by name and looked up
 * in the registry on the way in. Saving writes the parts first and the tournament's own record
 * last, through a Writer that stops at the first failure. Loading runs the other way: the own
 * record is read and checked first, and its lists then decide which part records are opened. Read
 * serves a strict caller, which refuses a tournament with a bad part, and a lenient one, which
 * keeps what is readable and closes it. Snapshot and RecordCount follow the layout of the writing,
 * so a change in what is stored concerns them too.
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

// An empty slot gives no name. Match records store that absence as it is, while the group and
// placement lists, which hold plain strings, replace it with kNoTeam.
std::optional<std::string> NameOf(const std::shared_ptr<Team>& team) {
    if (!team) return std::nullopt;
    return team->teamName;
}

// The counterpart of the match reader inside Read, which accepts formats up to 2 and result codes
// up to 10. A new MatchType value has to be allowed there as well, or the saved match is refused.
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
    // Keeps a reference, so the SaveManager must outlive the writer.
    explicit Writer(SaveManager& files) : files_(files) {}

    template <class T>
    void Save(const T& record, const RecordName& name) {
        // After a failure this does nothing, so callers can go on without checking each step and
        // status still holds the first error.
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

// The save manager and the team registry are held by reference and must outlive this object; the
// logo keys are its own.
TournamentRecords::TournamentRecords(SaveManager& files, const Teams& teams,
                                     std::vector<std::string> logoKeys)
    : files_(files), teams_(teams), logoKeys_(std::move(logoKeys)) {}

// --- writing --------------------------------------------------------------------------------

Status TournamentRecords::SaveTournament(const Tournament& tournament, int32_t k) {
    Writer writer(files_);
    TournamentInfo info;

    // An undrawn tournament leaves the list absent rather than empty: Read would refuse a present
    // list of 0 groups.
    if (!tournament.groups.empty()) {
        std::vector<std::string> groupNames;
        for (std::size_t g = 0; g < tournament.groups.size(); ++g) {
            const TeamGroup& group = tournament.groups[g];
            const auto gi = static_cast<int32_t>(g);
            TeamGroupInfo groupInfo;
            std::vector<std::string> teams;
            // Empty slots are written too, because a team's position in the list ties it to its
            // points.
            for (const auto& team : group.teams) teams.push_back(NameOf(team).value_or(kNoTeam));
            std::vector<std::string> matches;
            for (std::size_t m = 0; m < group.matches.size(); ++m) {
                // The name is built from positions: match 2 of group 1 in tournament 7 becomes
                // "tournament" 7 "group" 1 "match" 2. Reading rebuilds the same name, so the
                // numbering here and in Read must agree.
                const RecordName name = GroupMatchName(k, gi, static_cast<int32_t>(m));
                writer.Save(ToInfo(group.matches[m]), name);
                // The parent lists its parts by joined name, but Read uses just the length of such
                // a list and derives the names again from the indices.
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
        // nameOf is QuarterName or SemiName, so both rounds share one numbering from 0 in bracket
        // order.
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
    // A final with a day but no teams yet is not empty and is saved. A qualifier's final must stay
    // the empty record, since Read refuses a qualifier that has one.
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
    // Written after its parts: if one of them failed, the writer skips this record and the error
    // is returned.
    writer.Save(info, TournamentName(k));
    return writer.status;
}

// --- reading --------------------------------------------------------------------------------

Result<std::shared_ptr<Tournament>> TournamentRecords::LoadTournament(int32_t k) const {
    // Without a place to report a lost part, Read fails on the first one.
    return Read(k, nullptr);
}

// Three outcomes: an unusable own record gives a placeholder and the error; a lost part gives a
// closed tournament and the first problem; otherwise the tournament comes back as read, with an
// empty problem.
TournamentRecords::CalendarEntry TournamentRecords::LoadCalendarEntry(int32_t k,
                                                                      int32_t previousDay) const {
    std::string partProblem;
    Result<std::shared_ptr<Tournament>> read = Read(k, &partProblem);
    if (!read.Ok()) return {Placeholder(previousDay), read.error};
    if (!partProblem.empty()) Close(**read.value);
    return {std::move(*read.value), partProblem};
}

// Result code 0 is what marks a match as unplayed, so a match with code 7 (team2 won in two maps)
// stays and one with code 0 goes.
void TournamentRecords::Close(Tournament& t) {
    auto unplayed = [](const MatchSetting& match) { return match.winner == 0; };
    for (TeamGroup& group : t.groups) {
        std::erase_if(group.matches, unplayed);
    }
    std::erase_if(t.quarterFinals, unplayed);
    std::erase_if(t.semiFinals, unplayed);
    // Back to the empty record, which SaveTournament does not write and RecordCount does not
    // count.
    if (t.final.winner == 0) t.final = MatchSetting{};
    t.state = 2;
    t.isCalled = true;
}

std::shared_ptr<Tournament> TournamentRecords::Placeholder(int32_t day) {
    auto t = std::make_shared<Tournament>(uint8_t{2});
    t->day = day;
    t->btype = Tournament::kQualifier;  // no final of its own
    t->tier = 3;
    t->isCalled = true;
    return t;
}

// Problems in the tournament's own record, including an unknown placement name, fail the entry in
// both modes. partProblem matters just for the group, match and play-off records read after that.
Result<std::shared_ptr<Tournament>> TournamentRecords::Read(int32_t k, std::string* partProblem) const {
    using Loaded = Result<std::shared_ptr<Tournament>>;
    const Result<TournamentInfo> read = files_.Load<TournamentInfo>(TournamentName(k));
    if (!read.Ok()) return Loaded::Failure(read.error);
    const TournamentInfo& info = *read.value;
    const std::string where = "record " + TournamentName(k).Readable() + ": ";

    // The entry's own fields, then the counts of its format.
    if (info.btype > Tournament::kQualifier || info.tier > 3 || info.state > 2 || info.open > 1) {
        return Loaded::Failure(where + "format, tier, state or registration out of range");
    }
    const bool mainEvent = info.btype == Tournament::kMainEvent;
    // With four slots a group this also fixes the placements: 4 groups need 16, 8 groups need 32.
    const std::size_t groupCount = mainEvent ? 4 : 8;
    if (info.groups && info.groups->size() != groupCount) {
        return Loaded::Failure(where + std::to_string(info.groups->size()) + " groups instead of " +
                               std::to_string(groupCount));
    }
    if (info.groups && !info.placements) return Loaded::Failure(where + "drawn without placements");
    if (info.placements && info.placements->size() != groupCount * TeamGroup::kSize) {
        return Loaded::Failure(where + std::to_string(info.placements->size()) +
                               " placements instead of " + std::to_string(groupCount * TeamGroup::kSize));
    }
    if (!mainEvent && (info.quarterFinals || info.semiFinals || info.final)) {
        return Loaded::Failure(where + "a qualifier with play-offs");
    }
    // An absent round is accepted here; for a drawn main event it is added at the end.
    if ((info.quarterFinals && info.quarterFinals->size() != 4) ||
        (info.semiFinals && info.semiFinals->size() != 2)) {
        return Loaded::Failure(where + "play-off rounds of the wrong size");
    }
    if (info.unlockEvent < -1) return Loaded::Failure(where + "a fed event below -1");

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
    // A stored key that LogoSprite does not resolve leaves the logo empty instead of failing the
    // entry.
    t.logo = LogoSprite(logoKeys_, info.logo.value_or(std::string())).value_or(std::string());

    // A stored team name: empty ("null" or absent), or a team of the registry. An unknown name
    // makes the record that holds it unreadable.
    bool unknownTeam = false;
    // Null has two meanings here, an empty slot or an unknown name; unknownTeam tells them apart.
    // The flag is raised but not lowered here, so whoever reads another record must reset it
    // first.
    auto teamNamed = [&](const std::optional<std::string>& name) -> std::shared_ptr<Team> {
        if (!name || *name == kNoTeam) return nullptr;
        std::shared_ptr<Team> team = teams_.GetTeam(*name);
        if (!team) unknownTeam = true;
        return team;
    };
    if (info.placements) {
        for (const std::string& name : *info.placements) t.placements.push_back(teamNamed(name));
        if (unknownTeam) return Loaded::Failure(where + "a placement names no team of the world");
    }

    // The parts: the first one that cannot be read ends the reading, or is left out.
    std::string problem;
    // Keeps the first reason and drops later ones. The answer is true when the caller may leave
    // the part out and go on, false when the whole entry has to fail.
    auto partFailed = [&](const std::string& why) {
        if (problem.empty()) problem = why;
        return partProblem != nullptr;
    };
    // Reads one match, or gives nothing after noting why. Group matches are read with withTeams,
    // as their teams are known from the draw; play-off matches may still have open places.
    auto match = [&](const RecordName& name, bool withTeams) -> std::optional<MatchSetting> {
        const Result<MatchSettingInfo> stored = files_.Load<MatchSettingInfo>(name);
        if (!stored.Ok()) {
            partFailed(stored.error);
            return std::nullopt;
        }
        const MatchSettingInfo& m = *stored.value;
        // An earlier part that was left out may have raised the flag, which would make this match
        // look bad too.
        unknownTeam = false;
        MatchSetting setting;
        setting.team1 = teamNamed(m.team1);
        setting.team2 = teamNamed(m.team2);
        const std::string at = "record " + name.Readable() + ": ";
        if (unknownTeam) {
            partFailed(at + "a team of no name of the world");
            return std::nullopt;
        }
        // Checked before the cast below, so no number outside the three formats becomes a
        // MatchType.
        if (m.type > 2 || m.winner > 10) {
            partFailed(at + "format or result code out of range");
            return std::nullopt;
        }
        if (withTeams && (!setting.team1 || !setting.team2)) {
            partFailed(at + "a group match without its two teams");
            return std::nullopt;
        }
        setting.type = static_cast<MatchType>(m.type);
        setting.winner = m.winner;
        setting.day = m.day;
        return setting;
    };

    if (info.groups) {
        // When a group is left out, the later ones move up in t.groups: losing group 1 of 4 leaves
        // groups 0, 2 and 3 at positions 0 to 2. Records are therefore named by gi, not by that
        // position.
        for (std::size_t g = 0; g < info.groups->size(); ++g) {
            const auto gi = static_cast<int32_t>(g);
            const Result<TeamGroupInfo> stored = files_.Load<TeamGroupInfo>(GroupName(k, gi));
            const std::string at = "record " + GroupName(k, gi).Readable() + ": ";
            std::string why;
            // The order of the tests matters: the stored value is looked into after the load has
            // succeeded, and each list after it is known to be present.
            if (!stored.Ok()) {
                why = stored.error;
            } else if (!stored.value->teams || stored.value->teams->size() != TeamGroup::kSize) {
                why = at + "a group without four teams";
            } else if (!stored.value->matches ||
                       stored.value->matches->size() != TeamGroup::kMatches) {
                why = at + "a group without six matches";
            } else if (!stored.value->points || stored.value->points->size() != TeamGroup::kSize) {
                why = at + "a group without four points";
            }
            TeamGroup group;
            if (why.empty()) {
                unknownTeam = false;
                for (const std::string& name : *stored.value->teams) {
                    std::shared_ptr<Team> team = teamNamed(name);
                    // Stricter than for placements: a slot stored as "null" is refused as well,
                    // because a drawn group has four teams.
                    if (!team) unknownTeam = true;
                    group.teams.push_back(std::move(team));
                }
                if (unknownTeam) why = at + "a group slot without a team of the world";
            }
            if (!why.empty()) {
                if (!partFailed(why)) return Loaded::Failure(problem);
                continue;  // the group is left out
            }
            group.points = *stored.value->points;
            // A bad match costs the lenient reading just that match; the group stays with the
            // others.
            for (std::size_t m = 0; m < TeamGroup::kMatches; ++m) {
                std::optional<MatchSetting> scheduled =
                    match(GroupMatchName(k, gi, static_cast<int32_t>(m)), true);
                if (scheduled) {
                    group.matches.push_back(std::move(*scheduled));
                } else if (partProblem == nullptr) {
                    return Loaded::Failure(problem);
                }
            }
            t.groups.push_back(std::move(group));
        }
    }
    // Returns false only when the strict reading has met a bad match. A round that was not stored
    // counts as read and leaves its list empty.
    auto round = [&](const std::optional<std::vector<std::string>>& names, auto nameOf,
                     std::vector<MatchSetting>& into) {
        if (!names) return true;
        for (std::size_t i = 0; i < names->size(); ++i) {
            std::optional<MatchSetting> scheduled = match(nameOf(k, static_cast<int32_t>(i)), false);
            if (scheduled) {
                into.push_back(std::move(*scheduled));
            } else if (partProblem == nullptr) {
                return false;
            }
        }
        return true;
    };
    if (!round(info.quarterFinals, QuarterName, t.quarterFinals) ||
        !round(info.semiFinals, SemiName, t.semiFinals)) {
        return Loaded::Failure(problem);
    }
    if (info.final) {
        if (std::optional<MatchSetting> scheduled = match(FinalName(k), false)) {
            t.final = std::move(*scheduled);
        } else if (partProblem == nullptr) {
            return Loaded::Failure(problem);
        }
    } else if (mainEvent && info.groups) {
        // A drawn main event saved before its final was known. An undrawn one stays as the
        // calendar made it: its final comes with the draw, as in a career never saved.
        t.final.type = MatchType::BO5;
        // The last day of the main event's schedule: a start on day 100 puts the final on day 106.
        t.final.day = t.day + 6;
    }
    // A problem gets this far only in the lenient mode, since the strict one has already returned,
    // so partProblem is not null. Returning here also skips GenerateMatches, which would add empty
    // rounds to a tournament about to be closed.
    if (!problem.empty()) {
        *partProblem = problem;
        return Loaded::Success(std::move(tournament));
    }
    // A drawn main event always has its bracket: GenerateMatches adds the rounds that are
    // missing, empty, and keeps the groups' matches and a read final's teams.
    if (mainEvent && !t.groups.empty()) {
        // Set aside and put back, so that whatever GenerateMatches does to the final, the teams
        // and result that were read remain.
        const MatchSetting keptFinal = t.final;
        t.GenerateMatches();
        t.final = keptFinal;
    }
    return Loaded::Success(std::move(tournament));
}

// --- snapshots ------------------------------------------------------------------------------

namespace {

// Copies the value's bytes as they lie in memory. That suits comparing within one run; types with
// padding should not be passed, as equal values could then differ.
template <class T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length in front keeps neighbouring texts apart: "ab" then "c" would otherwise equal "a" then
// "bc".
void PutText(std::string& out, const std::string& text) {
    Put(out, static_cast<uint64_t>(text.size()));
    out += text;
}

// A team by the object: a team object keeps its name while a career is played (the registry's
// names are unique and no rule renames a team), so the same object means the same name.
void PutTeam(std::string& out, const std::shared_ptr<Team>& team) {
    // A null pointer is written too, so filling an empty slot changes the snapshot.
    Put(out, reinterpret_cast<std::uintptr_t>(team.get()));
}

// Unlike the equality of MatchSetting, this includes format and result, so recording a winner
// alone already marks the tournament as changed.
void PutMatch(std::string& out, const MatchSetting& match) {
    PutTeam(out, match.team1);
    PutTeam(out, match.team2);
    Put(out, static_cast<int32_t>(match.type));
    Put(out, match.winner);
    Put(out, match.day);
}

}  // namespace

// A field that SaveTournament writes but this leaves out could change without the entry being
// rewritten, so the two must be extended together.
std::string TournamentRecords::Snapshot(const Tournament& t) {
    std::string out;
    out.reserve(256);
    PutText(out, t.title);
    PutText(out, t.type);
    PutText(out, t.logo);
    for (int32_t v : {t.day, t.prizePool, t.indexerStart, t.unlockEvent}) Put(out, v);
    for (uint8_t v : {t.state, t.tier, t.btype, t.open, t.majorPoints}) Put(out, v);
    Put(out, t.isCalled);
    Put(out, t.isMajor);
    Put(out, static_cast<uint64_t>(t.groups.size()));
    for (const TeamGroup& group : t.groups) {
        // Each list is preceded by its count, so an item moving from one list to the next cannot
        // give the same bytes.
        Put(out, static_cast<uint64_t>(group.teams.size()));
        for (const auto& team : group.teams) PutTeam(out, team);
        Put(out, static_cast<uint64_t>(group.matches.size()));
        for (const MatchSetting& match : group.matches) PutMatch(out, match);
        // One byte per slot, built from the range so that zero points are kept rather than ending
        // the text.
        PutText(out, std::string(group.points.begin(), group.points.end()));
    }
    Put(out, static_cast<uint64_t>(t.placements.size()));
    for (const auto& team : t.placements) PutTeam(out, team);
    for (const auto* round : {&t.quarterFinals, &t.semiFinals}) {
        Put(out, static_cast<uint64_t>(round->size()));
        for (const MatchSetting& match : *round) PutMatch(out, match);
    }
    Put(out, t.final.IsEmpty());
    PutMatch(out, t.final);
    return out;
}

// Starts at 1 for the tournament's own record. A drawn main event has 1 + 4 × (1 + 6) + 4 + 2 + 1
// = 36 records, a drawn qualifier 1 + 8 × 7 = 57.
int64_t TournamentRecords::RecordCount(const Tournament& t) {
    int64_t count = 1;
    for (const TeamGroup& group : t.groups) count += 1 + static_cast<int64_t>(group.matches.size());
    count += static_cast<int64_t>(t.quarterFinals.size() + t.semiFinals.size());
    if (!t.final.IsEmpty()) ++count;
    return count;
}

// --- clearing -------------------------------------------------------------------------------

Status TournamentRecords::RewriteTournament(int32_t k) {
    // Goes by the records found in the store, not by a tournament in memory, so parts that the new
    // version no longer has are removed too. Each loop counts up from 0 and stops at the first
    // number without a record.
    Writer writer(files_);
    for (int32_t g = 0; files_.SaveExists(GroupName(k, g)); ++g) {
        for (int32_t m = 0; files_.SaveExists(GroupMatchName(k, g, m)); ++m) {
            writer.Delete(GroupMatchName(k, g, m));
        }
        writer.Delete(GroupName(k, g));
        // The writer would skip all further deletions anyway, so looking for more groups is
        // pointless.
        if (!writer.status.Ok()) return writer.status;
    }
    for (int32_t q = 0; files_.SaveExists(QuarterName(k, q)); ++q) writer.Delete(QuarterName(k, q));
    for (int32_t s = 0; files_.SaveExists(SemiName(k, s)); ++s) writer.Delete(SemiName(k, s));
    if (files_.SaveExists(FinalName(k))) writer.Delete(FinalName(k));
    writer.Delete(TournamentName(k));
    return writer.status;
}

}  // namespace quillor
