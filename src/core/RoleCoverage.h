#pragma once
// Role coverage: which of the five roles a group of players has. A team keeps it as its five
// role flags (`entry`, `sniper`, `support`, `igl`, `lurk`), which the opening duel reads to
// look for a player of a role in the line-up. The team's HasRoles computes them over the
// line-up, the roster build only ever sets them, and the main menu shows (and, when it opens,
// the controller stores) them over the whole roster.

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "core/Enums.h"

namespace quillor {

class Player;

struct RoleCoverage {
    bool entry = false;
    bool sniper = false;
    bool support = false;
    bool igl = false;
    bool lurk = false;

    // Marks the role as covered; a player without a role covers nothing.
    void Cover(Role role);

    // The roles of the first `count` players of a roster; of all of them by default.
    static RoleCoverage Of(const std::vector<std::shared_ptr<Player>>& players,
                           std::size_t count = std::numeric_limits<std::size_t>::max());

    bool operator==(const RoleCoverage&) const = default;
};

}  // namespace quillor
