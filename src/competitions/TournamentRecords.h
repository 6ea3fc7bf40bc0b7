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
// Lives beside the tournaments it reads and writes, on top of the save folder's file store.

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
    // Reading entry k back; an error names the record that is missing or damaged.
    Result<std::shared_ptr<Tournament>> LoadTournament(int32_t indexer) const;
    // Deleting every record of entry k, before it is written anew.
    Status RewriteTournament(int32_t indexer);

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
    SaveManager& files_;
    const Teams& teams_;
    std::vector<std::string> logoKeys_;
};

}  // namespace quillor
