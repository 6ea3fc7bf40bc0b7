/*
 * Tests the two-way mapping between enumeration values and their names, and the grouping of
 * nations by language. A shared template walks a run of consecutive values from value to name and
 * back, while separate tests pin exact spellings, values that have no name and text that must not
 * be accepted.
 */
#include "core/EnumNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace quillor {
namespace {

// Every value's name leads back to the value, and no two values share a name.
template <typename E>
void ExpectNamesRoundTrip(int first, int count) {
    std::set<std::string> names;
    // Covers first up to first + count - 1, so a start of -1 needs one extra in the count: (-1, 4)
    // checks -1, 0, 1 and 2.
    for (int i = first; i < first + count; ++i) {
        const E value = static_cast<E>(i);
        const std::string_view name = EnumName(value);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(EnumFromName<E>(name), value) << name;
        // The second member is false when the name was already in the set, which exposes two
        // values sharing one name.
        EXPECT_TRUE(names.emplace(name).second) << name;
    }
}

TEST(EnumNames, EveryValueHasItsOwnNameThatReadsBack) {
    ExpectNamesRoundTrip<Nation>(-1, kNationCount + 1);
    ExpectNamesRoundTrip<Role>(-1, kRoleCount + 1);
    ExpectNamesRoundTrip<Activity>(-1, 4);
    ExpectNamesRoundTrip<Map>(-1, kMapCount + 1);
    ExpectNamesRoundTrip<MatchType>(0, 3);
    ExpectNamesRoundTrip<Language>(0, kLanguageCount);
    // Weapon values are not consecutive, so a range would hit numbers without a name; chosen
    // weapons are checked instead.
    for (Weapon weapon : {Weapon::DefaultPistol, Weapon::AWP, Weapon::Famas, Weapon::HEGrenade}) {
        EXPECT_EQ(EnumFromName<Weapon>(EnumName(weapon)), weapon);
    }
}

TEST(EnumNames, SpellingsAsInTheEnumerations) {
    EXPECT_EQ(EnumName(Nation::Montenegrish), "Montenegrish");
    // Names follow the enumerator letter for letter: this spelling is the accepted one, and the
    // lookup test below rejects "Aggressive".
    EXPECT_EQ(EnumName(Activity::Agressive), "Agressive");
    EXPECT_EQ(EnumName(Role::IGL), "IGL");
    EXPECT_EQ(EnumName(Weapon::M4A1S), "M4A1S");
    EXPECT_EQ(EnumName(static_cast<Nation>(37)), "");
    EXPECT_EQ(EnumName(static_cast<Weapon>(1)), "") << "weapons are numbered by price";
}

TEST(EnumNames, UnknownOrMiscasedNamesAreRejected) {
    EXPECT_EQ(EnumFromName<Role>("sniper"), std::nullopt);
    EXPECT_EQ(EnumFromName<Role>("Sniper "), std::nullopt);
    EXPECT_EQ(EnumFromName<Nation>(""), std::nullopt);
    EXPECT_EQ(EnumFromName<Activity>("Aggressive"), std::nullopt);
}

TEST(LanguageOf, NeighboursShareALanguageOthersSpeakTheirOwn) {
    // The language is itself given as a Nation, the one that stands for its group: Bosnian and
    // Montenegrish both give Serbian. That nation maps to itself, as do nations outside any group
    // and O_NOT_SET.
    const std::pair<Nation, Nation> cases[] = {
        {Nation::Bosnian, Nation::Serbian},      {Nation::Montenegrish, Nation::Serbian},
        {Nation::Serbian, Nation::Serbian},      {Nation::Ukrainian, Nation::Russian},
        {Nation::Kazakh, Nation::Russian},       {Nation::Belarusian, Nation::Russian},
        {Nation::Uzbek, Nation::Russian},        {Nation::Russian, Nation::Russian},
        {Nation::American, Nation::Brit},        {Nation::Canadian, Nation::Brit},
        {Nation::Australian, Nation::Brit},      {Nation::African, Nation::Brit},
        {Nation::Indonesian, Nation::Brit},      {Nation::Brit, Nation::Brit},
        {Nation::Portugese, Nation::Brazilian},  {Nation::Brazilian, Nation::Brazilian},
        {Nation::Mexican, Nation::Mexican},      {Nation::Spanish, Nation::Spanish},
        {Nation::Albanian, Nation::Albanian},    {Nation::Israelian, Nation::Israelian},
        {Nation::O_NOT_SET, Nation::O_NOT_SET},
    };
    for (const auto& [nationality, language] : cases) {
        EXPECT_EQ(LanguageOf(nationality), language) << EnumName(nationality);
    }
}

}  // namespace
}  // namespace quillor
