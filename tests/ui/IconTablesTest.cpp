/*
 * Checks the lookups from game values (roles, nations, weapons, maps) to icon names and radar
 * anchors. Tests of the shipped data share one set of tables, loaded once by Shipped; the other
 * cases fill a small table or a UiData by hand. A lookup without an entry must answer nullopt, or
 * a null pointer for anchors.
 */
#include "ui/parts/IconTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "ui/framework/UiData.h"

namespace quillor {
namespace {

// Loads the UI data on first use and keeps the tables for later tests. A failed load is reported
// in whichever test calls first; that test and those after it then see empty tables.
const IconTables& Shipped() {
    static const IconTables tables = [] {
        const UiDataResult loaded = LoadUiData();
        if (!loaded.data) ADD_FAILURE() << loaded.error;
        return loaded.data ? IconTables::FromUiData(*loaded.data) : IconTables{};
    }();
    return tables;
}

TEST(IconTables, RoleIconsIncludeTheNoRoleIconAsSixthEntry) {
    const IconTables& tables = Shipped();
    ASSERT_EQ(tables.roles.size(), 6u);
    EXPECT_EQ(tables.RoleIcon(Role::Sniper), std::optional<std::string>("role_sniper"));
    EXPECT_EQ(tables.RoleIcon(Role::O_NOT_SET), tables.roles[5].sprite);
    EXPECT_EQ(tables.roles[5].sprite, "role_none");
}

TEST(IconTables, FlagsCoverEveryNationAndGiveNothingForAnUnknownOne) {
    const IconTables& tables = Shipped();
    EXPECT_EQ(tables.NationCount(), kNationCount);
    EXPECT_EQ(tables.Flag(Nation::German), std::optional<std::string>("flag_german"));
    EXPECT_EQ(tables.Flag(Nation::O_NOT_SET), std::nullopt);
    EXPECT_EQ(tables.Flag(static_cast<Nation>(kNationCount)), std::nullopt);

    // The lookup goes by the nation stored in the entry, not by position, so a one-entry table has
    // no flag for Russian.
    IconTables partial;
    partial.nations = {{"flag_french", Nation::French}};
    EXPECT_EQ(partial.Flag(Nation::Russian), std::nullopt);
    EXPECT_EQ(partial.NationCount(), 1);
}

TEST(IconTables, DefaultPistolIconFollowsTheSideOtherWeaponsTheirOwnEntry) {
    const IconTables& tables = Shipped();
    struct Case {
        Weapon weapon;
        WeaponSide side;
        const char* icon;
    };
    // With side Any the default pistol takes the T icon. The other weapons have names without a
    // side suffix.
    for (const Case c : {Case{Weapon::DefaultPistol, WeaponSide::T, "weapon_defaultpistol_t"},
                         Case{Weapon::DefaultPistol, WeaponSide::CT, "weapon_defaultpistol_ct"},
                         Case{Weapon::DefaultPistol, WeaponSide::Any, "weapon_defaultpistol_t"},
                         Case{Weapon::AWP, WeaponSide::CT, "weapon_awp"},
                         Case{Weapon::HEGrenade, WeaponSide::T, "weapon_hegrenade"}}) {
        EXPECT_EQ(tables.WeaponIcon(c.weapon, c.side), std::optional<std::string>(c.icon))
            << static_cast<int>(c.weapon) << " side " << static_cast<int>(c.side);
    }
    IconTables partial;
    partial.weapons = {{"weapon_deagle", Weapon::Deagle}};
    EXPECT_EQ(partial.WeaponIcon(Weapon::AK47, WeaponSide::T), std::nullopt);
    EXPECT_EQ(partial.WeaponIcon(Weapon::DefaultPistol, WeaponSide::CT), std::nullopt);
}

// Radar points (origin top left, y down) become layout points around the radar's centre, y up.
TEST(IconTables, RadarAnchorsAreCentredOnTheRadarWithYUp) {
    UiData data;
    data.radarSize = {256, 256};
    data.maps.resize(2);
    // Half the radar size, 128, is the shift and y is flipped: {0, 0} becomes (-128, 128) and
    // {128, 64} becomes (0, 128 - 64 = 64).
    data.maps[1].positionsCT.asite = {{0, 0}, {256, 256}, {128, 64}};
    data.maps[1].positionsANY.mid = {{197.5f, 49}};
    const IconTables tables = IconTables::FromUiData(data);

    const Positions* ct = tables.Anchors(Map::Dust, AnchorSet::CT);
    ASSERT_NE(ct, nullptr);
    ASSERT_EQ(ct->asite.size(), 3u);
    EXPECT_FLOAT_EQ(ct->asite[0].x, -128);
    EXPECT_FLOAT_EQ(ct->asite[0].y, 128);
    EXPECT_FLOAT_EQ(ct->asite[1].x, 128);
    EXPECT_FLOAT_EQ(ct->asite[1].y, -128);
    EXPECT_FLOAT_EQ(ct->asite[2].x, 0);
    EXPECT_FLOAT_EQ(ct->asite[2].y, 64);
    const Positions* any = tables.Anchors(Map::Dust, AnchorSet::ANY);
    ASSERT_EQ(any->mid.size(), 1u);
    // x is 197.5 - 128 = 69.5 and y is 128 - 49 = 79.
    EXPECT_FLOAT_EQ(any->mid[0].x, 69.5f);
    EXPECT_FLOAT_EQ(any->mid[0].y, 79);
    // This map exists in the data but has no points, so its zones are empty and the pointer is not
    // null.
    EXPECT_TRUE(tables.Anchors(Map::Mirage, AnchorSet::TT)->asite.empty());

    EXPECT_EQ(tables.Anchors(Map::O_NOT_SET, AnchorSet::TT), nullptr);
    // Only two maps were filled in, so a map beyond them has no anchors at all.
    EXPECT_EQ(tables.Anchors(Map::Inferno, AnchorSet::TT), nullptr);
}

TEST(IconTables, ShippedMapsHaveEveryAnchorSetOnTheRadar) {
    const IconTables& tables = Shipped();
    for (int m = 0; m < kMapCount; ++m) {
        for (AnchorSet set : {AnchorSet::TT, AnchorSet::CT, AnchorSet::ANY}) {
            const Positions* anchors = tables.Anchors(static_cast<Map>(m), set);
            ASSERT_NE(anchors, nullptr) << "map " << m;
            for (const auto* zone : {&anchors->asite, &anchors->bsite, &anchors->mid}) {
                EXPECT_GE(zone->size(), static_cast<size_t>(kMinAnchorsPerZone)) << "map " << m;
                for (const Vec2& point : *zone) {
                    // Measured from the centre, a point on a 256-unit radar lies at most 128 away
                    // on either axis.
                    EXPECT_LE(std::abs(point.x), 128) << "map " << m;
                    EXPECT_LE(std::abs(point.y), 128) << "map " << m;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillor
