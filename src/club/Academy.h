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

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Player.h"
#include "core/SaveRecords.h"
#include "persistence/AcademyRecords.h"
#include "platform/Result.h"

namespace quillor {

class MatchSave;
class Team;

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

    // The stored form. Save replaces the club's stored academy (Rewrite, then every youngster
    // by slot, then the AcademyInfo record). Rewrite removes it. Load reads it whole into
    // this academy; when anything is missing, damaged or breaks an invariant it reports that
    // and leaves this academy as it was.
    AcademyInfo ToInfo() const;
    Status Save(MatchSave& store, const std::string& teamname) const;
    static Status Rewrite(MatchSave& store, const std::string& teamname);
    Status Load(const MatchSave& store, const std::string& teamname);

private:
    static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
};

// Stores and reads each team's academy when the team itself is stored or read.
class AcademyFiles final : public AcademyRecords {
public:
    Status SaveAcademy(MatchSave& store, const Team& team) override;
    Status LoadAcademy(const MatchSave& store, Team& team) override;
};

}  // namespace quillor
