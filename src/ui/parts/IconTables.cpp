/*
 * Turns the loaded interface data into tables that map game values to picture keys and radar
 * anchors. FromUiData fills them once in the data's order, and the lookups then read them. Roles,
 * nations and most weapons are found by searching for the first match, but the sided default
 * pistols and the map anchors are found by position, so the order of those entries must be kept.
 */
#include "ui/parts/IconTables.h"

namespace quillor {

namespace {

// Moves the origin from the radar's top left corner to its centre and turns y upwards. On a radar
// of 1000 by 800, the point (100, 200) becomes (-400, 200).
std::vector<Vec2> ToLayout(const std::vector<RadarPoint>& points, RadarPoint radarSize) {
    std::vector<Vec2> anchors;
    anchors.reserve(points.size());
    for (const RadarPoint& point : points) {
        anchors.push_back({point.x - radarSize.x / 2, radarSize.y / 2 - point.y});
    }
    return anchors;
}

Positions ToLayout(const RadarPointGroups& positions, RadarPoint radarSize) {
    return {ToLayout(positions.asite, radarSize), ToLayout(positions.bsite, radarSize),
            ToLayout(positions.mid, radarSize)};
}

}  // namespace

IconTables IconTables::FromUiData(const UiData& data) {
    IconTables tables;
    for (const RolePicture& role : data.roles) tables.roles.push_back({role.picture, role.role});
    for (const NationPicture& nation : data.nations) {
        tables.nations.push_back({nation.picture, nation.nation});
    }
    for (const WeaponPicture& weapon : data.weapons) {
        // The side is not carried over, so afterwards only their positions tell the two default
        // pistols apart.
        tables.weapons.push_back({weapon.picture, weapon.weapon});
    }
    for (const MapPictures& map : data.maps) {
        // Each map adds one entry to all three tables, which keeps them equally long and lets
        // Anchors use the map's number as index.
        tables.positionsTT.push_back(ToLayout(map.positionsTT, data.radarSize));
        tables.positionsCT.push_back(ToLayout(map.positionsCT, data.radarSize));
        tables.positionsANY.push_back(ToLayout(map.positionsANY, data.radarSize));
    }
    return tables;
}

std::optional<std::string> IconTables::RoleIcon(Role role) const {
    for (const RoleID& entry : roles) {
        if (entry.role == role) return entry.sprite;
    }
    return std::nullopt;
}

std::optional<std::string> IconTables::Flag(Nation nation) const {
    for (const NationID& entry : nations) {
        if (entry.nation == nation) return entry.sprite;
    }
    return std::nullopt;
}

std::optional<std::string> IconTables::WeaponIcon(Weapon weapon, WeaponSide side) const {
    // A search would stop at the first default pistol whatever the side, hence the fixed
    // positions. With side Any the search below is used.
    if (weapon == Weapon::DefaultPistol && side != WeaponSide::Any) {
        const std::size_t at = side == WeaponSide::T ? kDefaultPistolT : kDefaultPistolCT;
        if (at < weapons.size()) return weapons[at].sprite;
        return std::nullopt;
    }
    for (const WeaponID& entry : weapons) {
        if (entry.weapon == weapon) return entry.sprite;
    }
    return std::nullopt;
}

const Positions* IconTables::Anchors(Map map, AnchorSet set) const {
    const std::vector<Positions>& table = set == AnchorSet::TT   ? positionsTT
                                             : set == AnchorSet::CT ? positionsCT
                                                                    : positionsANY;
    const auto index = static_cast<std::size_t>(map);
    // An unset map or one beyond the table gives null, which callers must check. Otherwise the
    // pointer refers into this object's own table and must not outlive it.
    if (map == Map::O_NOT_SET || index >= table.size()) return nullptr;
    return &table[index];
}

}  // namespace quillor
