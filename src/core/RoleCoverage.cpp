/*
 * Reduces a list of players to five role flags. Of starts with every flag false and Cover only
 * sets them, so repeated roles and the players' order make no difference.
 */
#include "core/RoleCoverage.h"

#include <algorithm>

#include "core/Player.h"

namespace quillor {

void RoleCoverage::Cover(Role role) {
    switch (role) {
        case Role::Entry: entry = true; break;
        case Role::IGL: igl = true; break;
        case Role::Sniper: sniper = true; break;
        case Role::Support: support = true; break;
        case Role::Lurk: lurk = true; break;
        default: break;
    }
}

RoleCoverage RoleCoverage::Of(const std::vector<std::shared_ptr<Player>>& players,
                              std::size_t count) {
    RoleCoverage covered;
    // Three players with a count of 5 read three.
    const std::size_t n = std::min(count, players.size());
    for (std::size_t i = 0; i < n; ++i) covered.Cover(players[i]->role);
    return covered;
}

}  // namespace quillor
