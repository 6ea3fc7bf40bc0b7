/*
 * Spends the club's energy on one training and explains beforehand why one would be refused.
 * MakeTraining turns the kind into a Player method and runs it over the squad, while the map kind
 * takes its own branch and returns early. Refusal repeats the energy and map tests on a const
 * team, so a change to those conditions in one must be made in the other.
 */
#include "club/Training.h"

#include <array>

#include "core/Player.h"
#include "core/Team.h"

namespace quillor {

namespace {

// The order must follow the Map enum: the same counter indexes this table and is cast to Map when
// training.
constexpr std::array<std::string_view, kMapCount> kMapNames = {
    "MIRAGE", "DUST", "INFERNO", "NUKE", "OVERPASS", "VERTIGO", "ANCIENT",
};

}  // namespace

bool Training::MakeTraining(Team& team, std::string_view trainType, uint8_t mapCounterTraining,
                            RandomSource& random) {
    using Gain = void (Player::*)(const Team&, RandomSource&);
    // A pointer to the chosen Player method lets the three player kinds share one payment and one
    // loop below.
    Gain gain = nullptr;
    if (trainType == "form") {
        gain = &Player::AddForm;
    } else if (trainType == "chemistry") {
        gain = &Player::AddChemistry;
    } else if (trainType == "psychology") {
        gain = &Player::AddMorale;
    } else if (trainType == "map") {
        if (mapCounterTraining > kLastMap) return false;
        const auto map = static_cast<Map>(mapCounterTraining);
        // All three conditions are tested before anything is spent, so a refused map training
        // never costs energy without giving practice.
        if (team.GetEnergy() < kCost || team.GetMapPoints() == 0 ||
            team.GetMap(map) >= kTopMapLevel) {
            return false;
        }
        team.UseEnergy(kCost);
        team.UseMapPoints(1);
        team.AddMap(map);
        return true;
    } else {
        return false;
    }
    // The payment comes before the loop, so without enough energy no player is changed and no
    // random number is drawn.
    if (!team.UseEnergy(kCost)) return false;
    // Players of another club on the list (none in a consistent world) are left as they are.
    for (const auto& player : team.players) ((*player).*gain)(team, random);
    return true;
}

std::optional<Message> Training::Refusal(const Team& team, std::string_view trainType,
                                        uint8_t mapCounterTraining) {
    // Energy is tested first, so a club short of both energy and map points is told about the
    // energy.
    if (team.GetEnergy() < kCost) {
        return Message{"Not enough energy: a training costs 5", "Не хватает энергии: тренировка стоит 5 единиц",
                       "Nicht genug Energie: Ein Training kostet 5"};
    }
    if (trainType != "map" || mapCounterTraining > kLastMap) return std::nullopt;
    if (team.GetMapPoints() == 0) {
        return Message{"No map points left: they come back every day",
                       "Очки карт закончились: они восстанавливаются каждый день",
                       "Keine Kartenpunkte mehr: sie kommen jeden Tag zurück"};
    }
    if (team.GetMap(static_cast<Map>(mapCounterTraining)) >= kTopMapLevel) {
        return Message{"This map is already fully practised", "Эта карта уже отработана полностью",
                       "Diese Karte ist bereits voll trainiert"};
    }
    return std::nullopt;
}

uint8_t Training::SelectMap(uint8_t mapCounterTraining, int code) {
    // At the first map code 11 fails this test and falls through to the unchanged counter; the
    // bound also keeps the subtraction from wrapping to 255.
    if (code == kPreviousMap && mapCounterTraining > 0) {
        return static_cast<uint8_t>(mapCounterTraining - 1);
    }
    if (code == kNextMap && mapCounterTraining < kLastMap) {
        return static_cast<uint8_t>(mapCounterTraining + 1);
    }
    return mapCounterTraining;
}

std::string_view Training::MapName(uint8_t mapCounterTraining) {
    // An index past the last map gives an empty label instead of reading outside the table.
    if (mapCounterTraining > kLastMap) return {};
    return kMapNames[mapCounterTraining];
}

}  // namespace quillor
