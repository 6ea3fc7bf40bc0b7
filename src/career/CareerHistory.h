#pragma once
// What the user's career has done, for the summary when its calendar ends: the matches the
// user's club played and won, the titles it won by tier, the best world-ranking place it held
// at the end of a day, and how many matches each player played for it. "The user's club" is
// whichever club the user ran at the time, so a career that changed clubs counts both.
//
// Nothing of the game's rules reads it. It is stored with the career as the record "career";
// a career saved before the record existed starts with an empty history.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SaveRecords.h"
#include "platform/Result.h"

namespace quillor {

class Team;

class CareerHistory {
public:
    static constexpr std::size_t kTiers = 4;

    // One player's matches for the user's club.
    struct Appearances {
        std::string nickname;
        int32_t matches = 0;
        friend bool operator==(const Appearances&, const Appearances&) = default;
    };

    int32_t matchesPlayed = 0;
    int32_t matchesWon = 0;
    std::array<int32_t, kTiers> titles{};  // by tier: 0 the Major level ... 3 online
    int32_t bestPlace = 0;                 // 0 until a place is seen
    std::vector<Appearances> appearances;  // in order of the first match

    // Recording: a match of the user's club (its line-up, the first five, played it); a title
    // (a main event won) of a tier; the club's ranking place at the end of a day (404, not
    // ranked, is no place).
    void MatchPlayed(const Team& club, bool won);
    void TitleWon(uint8_t tier);
    void RankingPlace(int place);

    // The `count` players with the most matches for the user's club, most first; equal
    // numbers in the order of their first match.
    std::vector<Appearances> MostAppearances(std::size_t count) const;

    // The stored form, and taking it back: a record whose lists do not fit together (titles
    // not one per tier, a match count for each nickname) is refused and changes nothing.
    CareerInfo ToInfo() const;
    Status LoadInfo(const CareerInfo& info);
    void Clear();
};

}  // namespace quillor
