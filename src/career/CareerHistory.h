#pragma once
// What the user's career has done, for the summary when its calendar ends: the matches the
// user's club played and won, the titles it won by tier, the best world-ranking place it held
// at the end of a day, and how many matches each player played for it. "The user's club" is
// whichever club the user ran at the time, so a career that changed clubs counts both. For
// measuring the game's balance it also keeps when things happened: the matches played and
// won in year 1, years 2-5 and years 6-10, the day of the first title and the day each stage
// was first reached.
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
    // Matches played and won by period of the calendar: year 1, years 2-5, years 6-10 (and
    // any day after).
    static constexpr std::size_t kPeriods = 3;
    std::array<int32_t, kPeriods> periodPlayed{};
    std::array<int32_t, kPeriods> periodWon{};
    int32_t firstTitleDay = 0;           // 0 until a title is won
    std::array<int32_t, 3> stageDays{};  // the day stage 1, 2, 3 was first reached; 0 not yet

    // The period of a day of the calendar (a year is 360 days).
    static std::size_t PeriodOf(int32_t day);

    // Recording, on the current day: a match of the user's club (its line-up, the first
    // five, played it); a title (a main event won) of a tier; the club's ranking place at the
    // end of a day (404, not ranked, is no place); the career stage at the end of a day.
    void MatchPlayed(const Team& club, bool won);
    void TitleWon(uint8_t tier);
    void RankingPlace(int place);
    void StageSeen(int32_t stage);

    // The `count` players with the most matches for the user's club, most first; equal
    // numbers in the order of their first match.
    std::vector<Appearances> MostAppearances(std::size_t count) const;

    // The stored form, and taking it back: a record whose lists do not fit together (titles
    // not one per tier, a match count for each nickname, the timeline not of its length) is
    // refused and changes nothing. A record saved before the timeline existed has none: its
    // periods and days start empty.
    CareerInfo ToInfo() const;
    Status LoadInfo(const CareerInfo& info);
    void Clear();
};

}  // namespace quillor
