#pragma once
// The tables that tie pictures and radar spots of the layout to game values, as the screens
// look them up: the role icons, one flag per nation, the weapon icons and the radar anchors of
// every map. The controller holds one, built from the interface data at start-up.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/LayoutObject.h"
#include "ui/framework/UiData.h"

namespace quillor {

// A flag and its nation.
struct NationID {
    std::string sprite;
    Nation nation = Nation::O_NOT_SET;
};

// A role icon and its role; role O_NOT_SET is the no-role icon.
struct RoleID {
    std::string sprite;
    Role role = Role::O_NOT_SET;
};

// A weapon icon and its weapon.
struct WeaponID {
    std::string sprite;
    Weapon weapon = Weapon::DefaultPistol;
};

// Spots on one map radar where a fallen player's marker may go: bomb site A, bomb site B and
// the middle. Points are in layout units relative to the radar picture's centre, y up, at the
// radar's own size (a radar drawn larger scales its anchors with it).
struct Positions {
    std::vector<Vec2> asite;
    std::vector<Vec2> bsite;
    std::vector<Vec2> mid;
};

// Which anchor set a marker uses: where a T or a CT player falls in an opening duel, or where
// anyone falls later in the round.
enum class AnchorSet : std::uint8_t { TT, CT, ANY };

class IconTables {
public:
    // Positions of the default pistol's two side icons in `weapons`.
    static constexpr std::size_t kDefaultPistolT = 2;
    static constexpr std::size_t kDefaultPistolCT = 3;

    // The five roles in Role order, then the no-role icon.
    std::vector<RoleID> roles;
    // One flag per nation, in Nation order.
    std::vector<NationID> nations;
    // Every other weapon once, and the default pistol as its T icon at entry 2 and its CT
    // icon at entry 3.
    std::vector<WeaponID> weapons;
    // The three anchor sets, one entry per map in Map order.
    std::vector<Positions> positionsTT;
    std::vector<Positions> positionsCT;
    std::vector<Positions> positionsANY;

    // Building from the loaded interface data. Radar points there are in the radar picture's
    // units (origin top left, y down); here they become layout points around its centre, y up.
    static IconTables FromUiData(const UiData& data);

    // Picture lookups for the screens. Each gives no picture when no entry matches, and the
    // caller then leaves its image as it was.
    // The icon of the first entry with this role; O_NOT_SET gives the no-role icon.
    std::optional<std::string> RoleIcon(Role role) const;
    // The flag of the first entry with this nation.
    std::optional<std::string> Flag(Nation nation) const;
    // The icon of the first entry with this weapon; the default pistol has one icon per side,
    // so with side T or CT it gives entry 2 or 3 (and without a side the T icon, entry 2).
    std::optional<std::string> WeaponIcon(Weapon weapon, WeaponSide side) const;

    // The anchors of one set on one map; null for a map the tables do not have.
    const Positions* Anchors(Map map, AnchorSet set) const;

    // The number of nations, which a new player's nationality is drawn below.
    int NationCount() const { return static_cast<int>(nations.size()); }
};

}  // namespace quillor
