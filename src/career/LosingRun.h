#pragma once
// The user's club on a losing run it cannot win its way out of: after three defeats in a row,
// its condition on the maps it lost on is below what the computer side brings to every duel.
// The main menu then says so, with the way to training, because nothing else on screen would
// tell a new manager why the matches go as they do.
//
// It keeps the maps of the club's last three matches, for one run of the game (a loaded career
// starts with none, as the adaptive difficulty's record of the same matches once did), and
// compares the club's condition as it is now: training it up makes the warning go.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quillor {

class Team;

class LosingRun {
public:
    static constexpr std::size_t kDefeats = 3;

    // What the main menu says: the club's best condition on the maps of its three defeats, and
    // the computer side's figure above it.
    struct Warning {
        int32_t condition = 0;
        int32_t figure = 0;
    };

    // One match of the user's club (by its name): won or lost, and the maps it was played on.
    void MatchPlayed(std::string club, bool won, std::vector<int> maps);
    // A new club or a new career: nothing recorded.
    void Clear();

    // The warning, when the last three matches were all lost by this club (a club taken over
    // since starts afresh) and its condition on every map they were played on is below
    // `figure`; none otherwise.
    std::optional<Warning> Check(const Team& club, int32_t figure) const;

private:
    struct Played {
        std::string club;
        bool won = false;
        std::vector<int> maps;
    };
    std::deque<Played> recent_;  // oldest first, at most kDefeats
};

}  // namespace quillor
