#pragma once
// The user's club on a losing run it cannot win its way out of: after three defeats in a row,
// its condition on the maps it lost on is below what the computer side brings to every duel.
// The main menu then says so, with the way to training, because nothing else on screen would
// tell a new manager why the matches go as they do.
//
// It keeps the maps of the club's last three matches and compares the club's condition as it
// is now: training it up makes the warning go. The matches are told as they are played; a
// loaded career reads them back from the stored match records (Rebuild), so a run of defeats
// is not forgotten by a quit, and no save of its own is needed.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quillor {

class MatchRecords;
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

    // A loaded career: the club's last matches as the stored records hold them, replacing what
    // was recorded. A record is the club's when at least kPlayersOfClub of its roster (the
    // whole squad, as a swap of the line-up since does not change who played) played it on one
    // side; records are in play order by their numbers. Records played before day `firstDay`
    // are not the club's (the user took it over since). A record that does not say who won (its
    // map summary lost) counts as no defeat: the warning stands only on defeats the records show.
    void Rebuild(const Team& club, const MatchRecords& records, int32_t firstDay);
    static constexpr int kPlayersOfClub = 3;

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
