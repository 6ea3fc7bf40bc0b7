/*
 * Changes a team's resources within fixed limits, works out its condition from its players and
 * copies its state into a save record. Trophies are held twice, as a byte per place and as a wider
 * count, and PlaceCount decides between them, so code here reads them through it. DailyUpkeep
 * combines the smaller steps, and its random draws come in a fixed order: moving them would change
 * what a given random state produces.
 */
#include "core/Team.h"

#include <algorithm>
#include <climits>

#include "core/Player.h"
#include "platform/RandomSource.h"

namespace quillor {

// --- training resources -------------------------------------------------------------------

void Team::Credit(int64_t amount) {
    // Any amount beyond twice the field's range ends at the same top or bottom.
    const int64_t bound = int64_t{1} << 33;
    // Limiting the amount first keeps the 64-bit sum from overflowing. Money of 2,000,000,000 plus
    // 500,000,000 ends at 2,147,483,647.
    const int64_t sum = static_cast<int64_t>(money) + std::clamp(amount, -bound, bound);
    money = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void Team::AddPlace(int place) {
    if (place < 1 || place > 3) return;
    // Read before the byte moves on, because PlaceCount compares the two and would reject the old
    // count afterwards.
    const int32_t now = PlaceCount(place);
    uint8_t& counter = place == 1 ? place1st : place == 2 ? place2nd : place3rd;
    // The byte wraps from 255 to 0 while the count goes on to 256; 256 % 256 is 0, so the two
    // still agree.
    counter = static_cast<uint8_t>(counter + 1);
    placeCounts[static_cast<std::size_t>(place - 1)] = now < INT32_MAX ? now + 1 : now;
}

int32_t Team::PlaceCount(int place) const {
    if (place < 1 || place > 3) return 0;
    const uint8_t counter = place == 1 ? place1st : place == 2 ? place2nd : place3rd;
    const int32_t count = placeCounts[static_cast<std::size_t>(place - 1)];
    // The byte wins when they differ: a count of 300 fits a byte of 44 (300 - 256) and is
    // returned, but with a byte of 45 the result is 45.
    return count >= 0 && count % 256 == counter ? count : counter;
}

void Team::SetPlaces(uint8_t first, uint8_t second, uint8_t third,
                     const std::optional<std::vector<int32_t>>& counts) {
    place1st = first;
    place2nd = second;
    place3rd = third;
    const std::array<uint8_t, 3> bytes{first, second, third};
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // Each place is judged alone, but a missing list or one of the wrong length sends all
        // three back to the bytes. Bytes 44, 2, 0 with counts 300, 2, 1 give 300, 2, 0.
        const bool agrees = counts && counts->size() == bytes.size() && (*counts)[n] >= 0 &&
                            (*counts)[n] % 256 == bytes[n];
        placeCounts[n] = agrees ? (*counts)[n] : bytes[n];
    }
}

// The sum is an int, so 90 + 30 is cut from 120 to 100 before it is narrowed to a byte.
void Team::AddEnergy() { energy_ = static_cast<uint8_t>(std::min(energy_ + 30, 100)); }

bool Team::UseEnergy(uint8_t amount) {
    // All or nothing: when there is too little, nothing is spent. UseMapPoints works the same way.
    if (energy_ < amount) return false;
    energy_ = static_cast<uint8_t>(energy_ - amount);
    return true;
}

void Team::AddMapPoints(RandomSource& random) {
    const int gain = random.Int(3, 7);  // 3 to 6
    mapPoints_ = static_cast<uint8_t>(std::min(mapPoints_ + gain, 25));
}

bool Team::UseMapPoints(uint8_t amount) {
    if (mapPoints_ < amount) return false;
    mapPoints_ = static_cast<uint8_t>(mapPoints_ - amount);
    return true;
}

bool Team::AddMap(Map map) {
    uint8_t& level = maps_[static_cast<std::size_t>(map)];
    // A level of 9 can still rise to 10, which is the top.
    if (level > 9) return false;
    ++level;
    return true;
}

bool Team::UseMap(Map map) {
    uint8_t& level = maps_[static_cast<std::size_t>(map)];
    // Without this check a level of 0 would wrap to 255.
    if (level == 0) return false;
    --level;
    return true;
}

// --- condition ----------------------------------------------------------------------------

int16_t Team::GetForm() const {
    const auto n = static_cast<int>(players.size());
    if (n == 0) return 0;
    int sum = 0;
    for (const auto& p : players) sum += p->GetForm();
    // Rounded to the nearest whole number, halves up: (sum + ceil(n / 2)) / n.
    return static_cast<int16_t>((sum + (n + 1) / 2) / n);
}

// Meant for a full line-up; a shorter roster sums the players it has.
int16_t Team::GetChemistry() const {
    int sum = 0;
    const std::size_t count = std::min<std::size_t>(players.size(), 5);
    for (std::size_t i = 0; i < count; ++i) sum += players[i]->GetChemistry();
    // Keeps the result from going negative, since the scale below starts at 250.
    if (sum <= 249) return 0;
    // Five players at 75 sum to 375: 125 * 0.4 + 0.5 is 50.5, cut to 50. A sum of 500 gives 100.
    return static_cast<int16_t>(static_cast<float>(sum - 250) * 0.4f + 0.5f);
}

int16_t Team::GetPsychology() const {
    const auto n = static_cast<int>(players.size());
    if (n == 0) return 0;
    int sum = 0;
    for (const auto& p : players) sum += p->GetMorale();
    // Covers the whole roster, unlike GetChemistry, and drops the fraction: a sum of 352 over 5
    // players gives 70.
    return static_cast<int16_t>(sum / n);
}

void Team::WorsenForm() {
    for (const auto& p : players) p->WorsenForm();
}

void Team::WorsenChemistry(RandomSource& random) {
    for (const auto& p : players) p->WorsenChemistry(random);
}

void Team::WorsenPsychology(RandomSource& random) {
    for (const auto& p : players) p->WorsenMorale(random);
}

// Draws: the number of practice losses (2 to 5), one map (0 to 6) per loss, then the map
// points regained.
void Team::DailyUpkeep(RandomSource& random) {
    WorsenForm();
    const int losses = random.Int(2, 6);
    // The same map can be drawn more than once, and a draw on a map already at 0 takes nothing, so
    // fewer levels may be lost than were drawn.
    for (int i = 0; i < losses; ++i) UseMap(static_cast<Map>(random.Int(0, kMapCount)));
    AddEnergy();
    AddMapPoints(random);
}

// --- roster -------------------------------------------------------------------------------

RoleCoverage Team::Roles() const {
    // Designated initializers must follow the order in which RoleCoverage declares its fields.
    return {.entry = entry, .sniper = sniper, .support = support, .igl = igl, .lurk = lurk};
}

void Team::SetRoles(const RoleCoverage& roles) {
    entry = roles.entry;
    sniper = roles.sniper;
    support = roles.support;
    igl = roles.igl;
    lurk = roles.lurk;
}

// Replaces all five flags, so a role that none of the first five players has becomes false.
void Team::HasRoles() { SetRoles(RoleCoverage::Of(players, 5)); }

void Team::CalculateMedia(const Teams& teams) {
    for (const auto& p : players) p->CalculateMedia(teams);
}

// --- records ------------------------------------------------------------------------------

TeamInfo Team::ToInfo() const {
    TeamInfo info;
    info.teamName = teamName;
    info.taskname = taskSponsor.name;
    info.money = money;
    info.currentTournament = currentTournament;
    info.jersey = jersey_;
    info.sticker = sticker_;
    info.poster = poster_;
    info.taskmoney = taskSponsor.money;
    info.tasksellJersey = taskSponsor.sellJerseys;
    info.tasksoldJersey = taskSponsor.soldJerseys;
    info.tasksellPoster = taskSponsor.sellPosters;
    info.tasksoldPoster = taskSponsor.soldPosters;
    info.tasksellSticker = taskSponsor.sellStickers;
    info.tasksoldSticker = taskSponsor.soldStickers;
    info.points = points;
    info.majorPoints = majorPoints;
    info.place3rd = place3rd;
    info.place2nd = place2nd;
    info.place1st = place1st;
    info.energy = energy_;
    info.mapPoints = mapPoints_;
    info.factory = factoryLevel_;
    info.playMatches = taskSponsor.playMatches;
    info.winMatches = taskSponsor.winMatches;
    info.throwMatches = taskSponsor.throwMatches;
    info.playedMatches = taskSponsor.playedMatches;
    info.wonMatches = taskSponsor.wonMatches;
    info.thrownMatches = taskSponsor.thrownMatches;
    info.entry = entry;
    info.sniper = sniper;
    info.igl = igl;
    info.lurk = lurk;
    info.support = support;
    info.maps = std::vector<uint8_t>(maps_.begin(), maps_.end());
    // Makes the list present even for a team without players, which sets it apart from a record
    // that has no roster at all.
    info.roster.emplace();
    for (const auto& player : players) {
        // Null entries are left out, so the nicknames after one move up a place.
        if (player) info.roster->push_back(player->nickname);
    }
    // Taken through PlaceCount, so the stored counts match the three bytes above and SetPlaces
    // accepts them on loading.
    info.placeCounts = std::vector<int32_t>{PlaceCount(1), PlaceCount(2), PlaceCount(3)};
    return info;
}

}  // namespace quillor
