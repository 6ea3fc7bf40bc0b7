#pragma once
// One club of the world, the user's or a computer-run one: name, money, ranking points,
// trophies, roster, role coverage, sponsor contract, academy, merchandise stock and the training
// resources of the user's team. A team is a shared record held by the registry, tournaments
// and the career state alike.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/RoleCoverage.h"
#include "core/SaveRecords.h"
#include "core/TaskSponsor.h"

namespace quillor {

class Academy;
class Player;
class RandomSource;
class Teams;

class Team {
public:
    Team() = default;

    std::string teamName;
    int32_t money = 0;
    int16_t points = 0;        // world ranking
    int16_t majorPoints = 0;   // Major invitation
    uint8_t wantsChanges = 0;  // dissatisfaction of a computer-run team
    int32_t currentTournament = -1;  // calendar index of the event registered for; -1 none
    std::shared_ptr<Academy> academy;  // none until the club layer gives it one
    // Trophy counters: tournaments finished first, second, third. The bytes are the stored
    // counters, which wrap at 256; the counts beside them are the true numbers, read through
    // PlaceCount. AddPlace keeps the two together.
    uint8_t place1st = 0;
    uint8_t place2nd = 0;
    uint8_t place3rd = 0;
    std::array<int32_t, 3> placeCounts{};  // first, second, third
    // Role coverage: whether the team has a player of that role.
    bool entry = false;
    bool sniper = false;
    bool support = false;
    bool igl = false;
    bool lurk = false;
    std::array<uint8_t, 3> mapStat{};  // per-map counters of the match engine
    uint8_t forSort = 0;               // group points, copied just before a group is sorted
    // The roster, at most 11; the first five are the line-up and their order matters.
    std::vector<std::shared_ptr<Player>> players;
    TaskSponsor taskSponsor;

    // Money coming in (a prize, a sale, a sponsor's payment): added in full while money stays
    // within its stored 32 bits, else money stops at the top (2 147 483 647), never wrapping
    // round to a negative or small amount. A negative amount is a payment out and stops at
    // the bottom the same way.
    void Credit(int64_t amount);

    // A tournament finished at `place` (1 first, 2 second, 3 third): the byte counter goes
    // up (wrapping at 256, as stored) and so does the true count; another place does nothing.
    void AddPlace(int place);
    // The true number of tournaments finished at `place` (1-3): the count when it agrees with
    // the byte (the same modulo 256), else the byte, which someone set on its own; 0 for any
    // other place.
    int32_t PlaceCount(int place) const;
    // Sets the three counters from the bytes and, when they are given and agree with them
    // (the same number modulo 256, none negative), the true counts; else the counts are the
    // bytes.
    void SetPlaces(uint8_t first, uint8_t second, uint8_t third,
                   const std::optional<std::vector<int32_t>>& counts);

    // Training energy (0-100): regained daily, spent by training.
    uint8_t GetEnergy() const { return energy_; }
    void SetEnergy(uint8_t energy) { energy_ = energy; }
    void AddEnergy();
    bool UseEnergy(uint8_t amount);

    // Map-training points (0-25): regained daily, spent by map training.
    uint8_t GetMapPoints() const { return mapPoints_; }
    void SetMapPoints(uint8_t mapPoints) { mapPoints_ = mapPoints; }
    void AddMapPoints(RandomSource& random);
    bool UseMapPoints(uint8_t amount);

    // Practice level per map (0-10), raised by training and lost daily.
    uint8_t GetMap(Map map) const { return maps_[static_cast<std::size_t>(map)]; }
    void SetMap(int index, int level) { maps_[static_cast<std::size_t>(index)] = static_cast<uint8_t>(level); }
    std::array<uint8_t, kMapCount>& GetMaps() { return maps_; }
    const std::array<uint8_t, kMapCount>& GetMaps() const { return maps_; }
    bool AddMap(Map map);
    bool UseMap(Map map);

    // Merchandise: factory level and stock.
    uint8_t GetFactoryLevel() const { return factoryLevel_; }
    void SetFactoryLevel(uint8_t level) { factoryLevel_ = level; }
    int32_t GetJerseys() const { return jersey_; }
    void SetJerseys(int32_t count) { jersey_ = count; }
    int32_t GetPosters() const { return poster_; }
    void SetPosters(int32_t count) { poster_ = count; }
    int32_t GetStickers() const { return sticker_; }
    void SetStickers(int32_t count) { sticker_ = count; }

    // Team condition from the roster: the user's team's strength in a match is built on these.
    int16_t GetForm() const;
    int16_t GetChemistry() const;
    int16_t GetPsychology() const;

    // Condition losses on every roster player: daily form, and chemistry and morale after a
    // lost match.
    void WorsenForm();
    void WorsenChemistry(RandomSource& random);
    void WorsenPsychology(RandomSource& random);

    // The user's team at the end of a day: form loss, two to five practice losses on random
    // maps, then energy and map points regained.
    void DailyUpkeep(RandomSource& random);

    // Role coverage: the five flags as one value, stored whole; HasRoles recomputes them over
    // the line-up.
    RoleCoverage Roles() const;
    void SetRoles(const RoleCoverage& roles);
    void HasRoles();
    // Media appeal of every roster player.
    void CalculateMedia(const Teams& teams);

    // The stored form of the team with its sponsor contract (the academy is stored apart).
    TeamInfo ToInfo() const;

private:
    std::array<uint8_t, kMapCount> maps_{1, 1, 1, 1, 1, 1, 1};
    uint8_t energy_ = 100;
    uint8_t mapPoints_ = 5;
    uint8_t factoryLevel_ = 1;
    int32_t jersey_ = 0;
    int32_t sticker_ = 0;
    int32_t poster_ = 0;
};

}  // namespace quillor
