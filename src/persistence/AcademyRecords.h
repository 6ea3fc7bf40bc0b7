#pragma once
// How the store reaches a team's academy when it saves or loads the team. The academy is a
// club record, above the store; the club layer implements this and the controller hands it to
// MatchSave, so storing a team can write its academy first without the store depending on
// the club.

#include <string>
#include <vector>

#include "platform/Result.h"

namespace quillor {

class MatchSave;
class Team;

class AcademyRecords {
public:
    virtual ~AcademyRecords() = default;

    // Replaces the stored academy of `team` (under its name) by the academy it holds now; a
    // team without one is stored with a new, empty academy.
    virtual Status SaveAcademy(MatchSave& store, const Team& team) = 0;

    // Gives `team` a new academy read from the records stored under its name. On a failure
    // the team gets a new, empty academy (the one it held may be another club's); a youngster
    // whose record alone is missing or damaged is left out, and named in `lost`.
    virtual Status LoadAcademy(const MatchSave& store, Team& team, std::vector<std::string>& lost) = 0;
};

}  // namespace quillor
