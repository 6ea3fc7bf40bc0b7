#pragma once
// One sample of the career's story: where the user's club stood at the end of a day. The
// career records one a week of the calendar, and on the days a title is won, the stage changes
// or the user takes over another club (CareerStory); the history charts draw them. A sample
// never changes once recorded, and each is stored as a record of its own ("story" + n).

#include <array>
#include <cstdint>
#include <string>

namespace quillor {

struct StorySample {
    int32_t day = 0;       // the day of the calendar that had just been played
    std::string club;      // the user's club that day
    int16_t place = 0;     // its world-ranking place, 1-based; 0 when it was not ranked
    int16_t points = 0;    // its world-ranking points
    int64_t money = 0;
    int16_t strength = 0;  // the average strength of its five starters, in tenths
    // The team's condition: form, chemistry and psychology.
    uint8_t form = 0;
    uint8_t chemistry = 0;
    uint8_t psychology = 0;
    uint8_t stage = 0;                  // the career stage, 0-3
    std::array<int32_t, 4> titles{};    // titles so far by tier: the Major level ... online

    float Strength() const { return static_cast<float>(strength) / 10.0f; }
    int32_t TitleCount() const { return titles[0] + titles[1] + titles[2] + titles[3]; }

    friend bool operator==(const StorySample&, const StorySample&) = default;
};

}  // namespace quillor
