#pragma once
// The stored form of the calendar's tournaments: each entry k is a tree of records in the save
// folder, "tournament" k with its groups ("tournament" k "group" g), their matches ("... group"
// g "match" m) and the play-offs ("tournament" k "quarters" q, "semis" s, "final").
//
// Play-off records are written whenever the tournament has them, with unknown teams left
// empty, so that an event saved at any moment (in its group stage, between the quarter-finals
// of one day and the next) reads back with its whole bracket and plays on to its champion. A
// drawn main event read back without play-off records (written by an older rule) gets them
// empty on their days; an undrawn entry reads back undrawn.
//
// A stored entry is checked as it is read: a group of four named teams and six matches, known
// team names everywhere, the group and placement counts of its format, result codes and
// formats in range. One that does not fit is refused like a damaged one, rather than being
// indexed past its end later by the rules that play it on.
//
// Lives beside the tournaments it reads and writes, on top of the career's record store.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordName.h"
#include "platform/Result.h"

namespace quillor {

class SaveManager;
class Teams;
class Tournament;

class TournamentRecords {
public:
    // Teams are found again by name in `teams`; logos by key among `logoKeys`.
    TournamentRecords(SaveManager& files, const Teams& teams, std::vector<std::string> logoKeys);

    // Writing entry k: groups with their matches, the play-offs, then the tournament record.
    Status SaveTournament(const Tournament& tournament, int32_t indexer);
    // Reading entry k back; an error names the record that is missing, damaged or does not
    // fit the tournament.
    Result<std::shared_ptr<Tournament>> LoadTournament(int32_t indexer) const;

    // Reading entry k of a calendar being loaded, where damage costs as little as it can: the
    // entry is always there, so the entries after it keep their places. When a part of the
    // tree (a group, a match, a play-off) cannot be read, the tournament is read as far as it
    // can and closed (see Close); when its own record cannot be read, it is a placeholder that
    // never plays, dated `previousDay`. `problem` says what was lost, empty when nothing was.
    struct CalendarEntry {
        std::shared_ptr<Tournament> tournament;
        std::string problem;
    };
    CalendarEntry LoadCalendarEntry(int32_t indexer, int32_t previousDay) const;

    // A tournament that can no longer be played on: finished, drawn (so it is never drawn
    // again), and without its unplayed matches; its played matches and placements stay. Teams
    // registered for it may register elsewhere.
    static void Close(Tournament& tournament);
    // The entry that stands in for a tournament whose record is lost: closed, never played.
    static std::shared_ptr<Tournament> Placeholder(int32_t day);
    // Deleting every record of entry k, before it is written anew.
    Status RewriteTournament(int32_t indexer);

    // Everything SaveTournament writes of a tournament, in a form that is quick to build and
    // to compare: two tournaments with equal snapshots are written as the same records. Teams
    // are taken by their objects, so snapshots compare only within one loaded career. A
    // career save rewrites only the entries whose snapshot changed since the last save.
    static std::string Snapshot(const Tournament& tournament);
    // How many records SaveTournament writes for the tournament.
    static int64_t RecordCount(const Tournament& tournament);

    // The record names of an entry's parts.
    static RecordName TournamentName(int32_t k) { return RecordName{"tournament", k}; }
    static RecordName GroupName(int32_t k, int32_t g) {
        return RecordName{"tournament", k, "group", g};
    }
    static RecordName GroupMatchName(int32_t k, int32_t g, int32_t m) {
        return RecordName{"tournament", k, "group", g, "match", m};
    }
    static RecordName QuarterName(int32_t k, int32_t q) {
        return RecordName{"tournament", k, "quarters", q};
    }
    static RecordName SemiName(int32_t k, int32_t s) {
        return RecordName{"tournament", k, "semis", s};
    }
    static RecordName FinalName(int32_t k) { return RecordName{"tournament", k, "final"}; }

private:
    // Reads entry k. With `partProblem`, a part that cannot be read is left out and named
    // there; without, it fails the whole entry.
    Result<std::shared_ptr<Tournament>> Read(int32_t indexer, std::string* partProblem) const;

    SaveManager& files_;
    const Teams& teams_;
    std::vector<std::string> logoKeys_;
};

}  // namespace quillor
