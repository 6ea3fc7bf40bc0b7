/*
 * Keeps running counts of the user's club as matches, titles, stages and ranking places are
 * reported, and turns them into a flat record and back. The recording methods stamp events with
 * CareerState::day as it stands at the call, so they must run before that counter moves on. Zero
 * means "not yet" in the day and place fields, and the first day written there stays. LoadInfo
 * reads the timeline by the positions ToInfo writes, so the two must change together.
 */
#include "career/CareerHistory.h"

#include <algorithm>
#include <utility>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Team.h"

namespace quillor {

namespace {

constexpr int kNotRanked = 404;
constexpr std::size_t kLineUp = 5;
constexpr int32_t kYear = 360;
// The stored timeline: played and won by period, the first title's day, the three stage days.
constexpr std::size_t kTimeline = 2 * CareerHistory::kPeriods + 1 + 3;

}  // namespace

// Days count from 1, hence the day - 1: day 360 gives year 0 and day 361 year 1. Day 1800 is still
// year 4, in the middle period, and day 1801 opens the last one. Zero and negative days fall into
// the first period.
std::size_t CareerHistory::PeriodOf(int32_t day) {
    const int32_t year = day <= 0 ? 0 : (day - 1) / kYear;
    if (year == 0) return 0;
    return year < 5 ? 1 : 2;
}

void CareerHistory::MatchPlayed(const Team& club, bool won) {
    ++matchesPlayed;
    if (won) ++matchesWon;
    const std::size_t period = PeriodOf(CareerState::day);
    ++periodPlayed[period];
    if (won) ++periodWon[period];
    const std::size_t count = std::min(club.players.size(), kLineUp);
    for (std::size_t i = 0; i < count; ++i) {
        // An empty slot among the first five is skipped, and no sixth player is counted in its
        // place.
        if (!club.players[i]) continue;
        const std::string& nickname = club.players[i]->nickname;
        const auto found = std::find_if(appearances.begin(), appearances.end(),
                                        [&](const Appearances& a) { return a.nickname == nickname; });
        if (found != appearances.end()) {
            ++found->matches;
        } else {
            // New players go to the end, which keeps the list in order of first match;
            // MostAppearances relies on that for ties.
            appearances.push_back({nickname, 1});
        }
    }
}

void CareerHistory::TitleWon(uint8_t tier) {
    // A tier outside the array is not counted, yet it still sets the first title's day below.
    if (tier < kTiers) ++titles[tier];
    if (firstTitleDay == 0) firstTitleDay = CareerState::day;
}

void CareerHistory::StageSeen(int32_t stage) {
    // A jump from stage 1 to 3 stamps stages 2 and 3 with the same day, so no reached stage stays
    // at 0.
    for (int32_t s = 1; s <= 3 && s <= stage; ++s) {
        int32_t& seen = stageDays[static_cast<std::size_t>(s - 1)];
        if (seen == 0) seen = CareerState::day;
    }
}

void CareerHistory::RankingPlace(int place) {
    if (place <= 0 || place == kNotRanked) return;
    // A lower number is the better place. The unset 0 needs its own test, as no positive place is
    // below it.
    if (bestPlace == 0 || place < bestPlace) bestPlace = place;
}

std::vector<CareerHistory::Appearances> CareerHistory::MostAppearances(std::size_t count) const {
    std::vector<Appearances> most = appearances;
    // Sorts a copy, so the stored order survives; the sort must be stable to keep equal counts in
    // first-match order.
    std::stable_sort(most.begin(), most.end(),
                     [](const Appearances& a, const Appearances& b) { return a.matches > b.matches; });
    if (most.size() > count) most.resize(count);
    return most;
}

// --- The stored form ------------------------------------------------------------------------

CareerInfo CareerHistory::ToInfo() const {
    CareerInfo info;
    info.matchesPlayed = matchesPlayed;
    info.matchesWon = matchesWon;
    info.bestPlace = bestPlace;
    info.titles = std::vector<int32_t>(titles.begin(), titles.end());
    info.nicknames.emplace();
    info.appearances.emplace();
    for (const Appearances& a : appearances) {
        info.nicknames->push_back(a.nickname);
        info.appearances->push_back(a.matches);
    }
    // Ten numbers: 0-2 played by period, 3-5 won by period, 6 the first title's day, 7-9 the stage
    // days.
    std::vector<int32_t> timeline(periodPlayed.begin(), periodPlayed.end());
    timeline.insert(timeline.end(), periodWon.begin(), periodWon.end());
    timeline.push_back(firstTitleDay);
    timeline.insert(timeline.end(), stageDays.begin(), stageDays.end());
    info.timeline = std::move(timeline);
    return info;
}

Status CareerHistory::LoadInfo(const CareerInfo& info) {
    const std::size_t names = info.nicknames ? info.nicknames->size() : 0;
    const std::size_t counts = info.appearances ? info.appearances->size() : 0;
    // Missing titles are refused, while missing player lists count as empty.
    if (!info.titles || info.titles->size() != kTiers) {
        return Status::Failure("career record: titles are not one per tier");
    }
    if (names != counts) {
        return Status::Failure("career record: " + std::to_string(names) + " players but " +
                               std::to_string(counts) + " match counts");
    }
    if (info.timeline && info.timeline->size() != kTimeline) {
        return Status::Failure("career record: a timeline of " +
                               std::to_string(info.timeline->size()) + " numbers, not " +
                               std::to_string(kTimeline));
    }
    // Clearing waits until every check has passed, so a refused record leaves the history as it
    // was. It also empties the appearances, which are appended to below.
    Clear();
    if (info.timeline) {
        const std::vector<int32_t>& t = *info.timeline;
        std::copy(t.begin(), t.begin() + kPeriods, periodPlayed.begin());
        std::copy(t.begin() + kPeriods, t.begin() + 2 * kPeriods, periodWon.begin());
        firstTitleDay = t[2 * kPeriods];
        std::copy(t.begin() + 2 * kPeriods + 1, t.end(), stageDays.begin());
    }
    matchesPlayed = info.matchesPlayed;
    matchesWon = info.matchesWon;
    bestPlace = info.bestPlace;
    std::copy(info.titles->begin(), info.titles->end(), titles.begin());
    for (std::size_t i = 0; i < names; ++i) {
        appearances.push_back({(*info.nicknames)[i], (*info.appearances)[i]});
    }
    return Status::Success();
}

void CareerHistory::Clear() { *this = CareerHistory(); }

}  // namespace quillor
