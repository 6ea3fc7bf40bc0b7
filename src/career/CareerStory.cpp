/*
 * Turns the club's standing into dated samples and keeps them strictly ascending by day. DayEnded
 * builds one through Sample and stores it when the day is due, while Append takes stored ones back
 * under the same order rule, with range checks added. FirstDayAt relies on that order when it
 * searches from the newest sample backwards.
 */
#include "career/CareerStory.h"

#include <algorithm>
#include <cstddef>

#include "career/CareerHistory.h"
#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Team.h"
#include "core/Teams.h"

namespace quillor {

namespace {

constexpr int kNotRanked = 404;
constexpr std::size_t kStarters = 5;
// The last day a career can reach: ten years of 360 days and the day after.
constexpr int32_t kLastDay = 10 * 360 + 1;

// Clamping comes before the cast, which would otherwise wrap 256 to 0.
uint8_t Byte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

StorySample CareerStory::Sample(const Team& club, const Teams& registry,
                                const CareerHistory& history) {
    StorySample s;
    s.day = CareerState::day;
    s.club = club.teamName;
    const int place = registry.GetTeamPlacement(club.teamName);
    // An unranked club is stored as place 0, and the cap keeps the cast within int16_t.
    s.place = static_cast<int16_t>(place == kNotRanked || place <= 0 ? 0 : std::min(place, 32767));
    s.points = club.points;
    s.money = club.money;
    // The average of the starters in tenths: twice the sum of five.
    int sum = 0;
    int starters = 0;
    for (std::size_t i = 0; i < club.players.size() && i < kStarters; ++i) {
        if (!club.players[i]) continue;
        sum += club.players[i]->strength;
        ++starters;
    }
    // Dividing by the slots actually filled copes with a short line-up, and half the divisor
    // rounds to nearest: four starters summing to 301 give (3010 + 2) / 4 = 753.
    s.strength = starters == 0 ? 0 : static_cast<int16_t>((sum * 10 + starters / 2) / starters);
    s.form = Byte(club.GetForm());
    s.chemistry = Byte(club.GetChemistry());
    s.psychology = Byte(club.GetPsychology());
    s.stage = Byte(CareerState::stage);
    s.titles = history.titles;
    return s;
}

bool CareerStory::DayEnded(const Team& club, const Teams& registry, const CareerHistory& history,
                           bool calendarOver) {
    StorySample now = Sample(club, registry, history);
    // A second call on the same day adds nothing, whatever has changed since.
    if (!samples.empty() && samples.back().day >= now.day) return false;
    // The emptiness test comes first because back() needs an element; the weekly days are 1, 8, 15
    // and so on.
    const bool due = samples.empty() || (now.day - 1) % kWeek == 0 || calendarOver ||
                     now.titles != samples.back().titles || now.stage != samples.back().stage ||
                     now.club != samples.back().club;
    if (!due) return false;
    samples.push_back(std::move(now));
    return true;
}

Status CareerStory::Append(const StorySample& s) {
    if (s.day < 1 || s.day > kLastDay) {
        return Status::Failure("the day " + std::to_string(s.day) + " lies outside the calendar");
    }
    if (!samples.empty() && s.day <= samples.back().day) {
        return Status::Failure("the day " + std::to_string(s.day) + " does not follow the day " +
                               std::to_string(samples.back().day) + " of the sample before");
    }
    if (s.club.empty()) return Status::Failure("the sample names no club");
    if (s.place < 0 || s.strength < 0 || s.stage > 3 ||
        std::any_of(s.titles.begin(), s.titles.end(), [](int32_t t) { return t < 0; })) {
        return Status::Failure("figures the game never writes");
    }
    samples.push_back(s);
    return Status::Success();
}

int32_t CareerStory::FirstDayAt(const std::string& club) const {
    // With A sampled on day 15 and B on day 16, asking for B gives 16.
    for (auto it = samples.rbegin(); it != samples.rend(); ++it) {
        if (it->club != club) return it->day + 1;
    }
    return 1;
}

}  // namespace quillor
