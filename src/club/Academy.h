#pragma once
// A club's youth academy: up to six youngsters, each with his training progress, the days he
// needs and the strength he grows into, and the academy's level (1-25). Every team owns one.
//
// Invariants of the data:
//   - slot i of the four arrays belongs to players[i]; slots from the player count up to 5
//     are all zero;
//   - at most kSlots youngsters;
//   - needed[i] = (30 - academyLevel) x (targetRating[i] - 39) for every youngster;
//   - ready[i] is 0 or 1; academyLevel is 1 to kMaxLevel.
// CheckInvariants says which one a value breaks; a stored academy that breaks one is refused
// on loading, so a damaged record never becomes a half-right academy.
//
// The stored form: the AcademyInfo record "academyInfo" + club name with the four arrays and
// the level, and each youngster as a player record "aplayer" + club name + slot.
//
// The rules: a youngster is created at strength 39 with a potential of 40 to 100, trains one
// day per game day, shows his potential from the day his training is complete and may then be
// promoted to the club's bench. Upgrades (paid, gated by the career stage) shorten training.
//
// A nickname the user types for a youngster becomes part of record names (RecordName escapes
// it) and a key of statistics and awards, so it is checked first: 3 to 16 characters
// (counted as characters, not bytes), valid UTF-8 without control characters, no space at
// either end, and no player of the world, academy youngster or league player already called
// that, capitals aside.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/ClubOutcome.h"
#include "core/Enums.h"
#include "core/Player.h"
#include "core/SaveRecords.h"
#include "persistence/AcademyRecords.h"
#include "platform/Result.h"

namespace quillor {

class League;
class MatchSave;
class RandomSource;
class Team;
class Teams;

class Academy {
public:
    static constexpr int kSlots = 6;
    static constexpr uint8_t kMaxLevel = 25;

    // A new academy: level 1, no youngsters, six zeroed slots.
    Academy() = default;

    std::vector<std::shared_ptr<Player>> players;
    std::array<int16_t, kSlots> progression{};   // days trained
    std::array<int16_t, kSlots> needed{};        // days of training required
    std::array<uint8_t, kSlots> targetRating{};  // the potential: the strength he grows into
    std::array<uint8_t, kSlots> ready{};         // 1 once he may be promoted
    uint8_t academyLevel = 1;

    // Reading the academy for its screen.
    uint8_t GetAcademyLevel() const { return academyLevel; }
    uint8_t GetPlayersCount() const { return static_cast<uint8_t>(players.size()); }
    uint8_t GetPlayerStrength(int i) const { return players.at(Slot(i))->strength; }
    uint8_t GetPlayerRole(int i) const {
        return static_cast<uint8_t>(static_cast<int32_t>(players.at(Slot(i))->role));
    }
    std::string GetPlayerNickname(int i) const { return players.at(Slot(i))->nickname; }
    uint8_t GetPlayerPotential(int i) const { return targetRating.at(Slot(i)); }

    // The days of training a youngster of potential `target` needs at `level`.
    static int16_t NeededDays(uint8_t level, uint8_t target) {
        return static_cast<int16_t>((30 - level) * (target - 39));
    }
    // Success, or the first invariant the data breaks.
    Status CheckInvariants() const;

    // The potentials a youngster may be given, and the nickname lengths, in characters.
    static constexpr int kMinPotential = 40;
    static constexpr int kMaxPotential = 100;
    static constexpr int kMinNickname = 3;
    static constexpr int kMaxNickname = 16;
    // The status of an upgrade the management does not allow at this career stage.
    static constexpr ClubStatus kNotAllowed = ClubStatus::kNotAllowed;

    // Creating a youngster: strength 39, age 16-20, no value yet, training for his potential
    // at the current level. 1 created, 6 the academy is full, 0 a potential outside 40-100.
    ClubStatus CreatePlayer(RandomSource& random, const Teams& registry,
                            const std::string& nickname, Role role, Activity activity,
                            Nation nationality, int rating);

    // One day of training for every youngster: his strength stays 39 until his training is
    // complete and is his potential from that day on, when he also becomes ready.
    void AddDay();

    // Promotion of the youngster in slot `indexer` to the bench of `team`, with his team name
    // and value: 1 promoted, 11 the squad is full, 0 not ready (or no such slot). The slot
    // then closes up.
    uint8_t TakePlayer(Team& team, int indexer, const Teams& registry);
    // Closes the gap in the four arrays after slot `indexer` was emptied.
    void Shift(int indexer);

    // Upgrading: level squared x 1024 from the user's money, a level up, and every youngster's
    // days needed recomputed (one whose training now suffices is ready at once). 1 upgraded,
    // 0 not enough money, 25 already at the top level.
    static int32_t UpgradeCost(uint8_t level);
    uint8_t UpgradeAcademy(Team& myTeam);

    // The academy's actions as the user meets them, with the message to show.
    // Upgrade after the user agreed: the management allows levels below 7 x stage + 4 (64
    // refused), then UpgradeAcademy (25 at the top, 0 short of money, 1 done).
    ClubOutcome UpgradeApproved(Team& myTeam);
    // Promotion from the academy screen: TakePlayer, and the promoted player joins the pool.
    ClubOutcome Promote(Team& myTeam, int indexer, Teams& registry);
    // What UpgradeApproved and Promote would refuse now, with their message, or nothing when
    // they would go through; nothing changes. The screen greys what would be refused.
    std::optional<ClubOutcome> UpgradeRefusal(const Team& myTeam) const;
    std::optional<ClubOutcome> PromoteRefusal(const Team& myTeam, int indexer) const;
    // The creation form's confirmation: the nickname checks, then a potential of 40-100, then
    // a youngster with a random style (0-2) and the nationality of a random player of the
    // user's squad (the first nation when the squad is empty). 1 created (no message), 0
    // refused, 6 the academy is full (no message).
    ClubOutcome Recruit(Team& myTeam, const std::string& nickname, Role role, int rating,
                        RandomSource& random, const Teams& registry, const League* league);
    // Why a typed nickname cannot be used, or nothing when it can (rules above).
    static std::optional<Message> NicknameRefusal(const std::string& nickname,
                                                  const Teams& registry, const League* league);

    // The stored form. Save replaces the club's stored academy (Rewrite, then every youngster
    // by slot, then the AcademyInfo record). Rewrite removes it. Load reads it whole into
    // this academy; when anything is missing, damaged or breaks an invariant it reports that
    // and leaves this academy as it was. With `lost`, a youngster whose record is missing or
    // damaged is left out instead (his slot closes up) and named there.
    AcademyInfo ToInfo() const;
    Status Save(MatchSave& store, const std::string& teamname) const;
    static Status Rewrite(MatchSave& store, const std::string& teamname);
    Status Load(const MatchSave& store, const std::string& teamname,
                std::vector<std::string>* lost = nullptr);

private:
    static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
    // The stored slots: youngsters first, empty slots all zero.
    Status CheckSlotsInOrder() const;
};

// Stores and reads each team's academy when the team itself is stored or read.
class AcademyFiles final : public AcademyRecords {
public:
    Status SaveAcademy(MatchSave& store, const Team& team) override;
    Status LoadAcademy(const MatchSave& store, Team& team, std::vector<std::string>& lost) override;
};

}  // namespace quillor
