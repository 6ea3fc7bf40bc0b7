/*
 * Checks the interface data in two ways: the shipped folder must load and be complete, and a
 * damaged copy must be refused with a message that names the fault. The first part loads the data
 * once and shares it between its tests. The second gives each test a private copy of the folder,
 * changes a piece of text or removes a file, loads the copy and looks at the error. A final test
 * loads an unchanged copy, which shows that the copying itself does not cause a refusal.
 */
#include "ui/framework/UiData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace quillor {
namespace {

namespace fs = std::filesystem;

// Loads on the first call and keeps the result for the later ones. When loading fails, each call
// reports the error as a non-fatal failure and returns empty data, so the caller stops at its own
// size check instead of reading an optional without a value.
const UiData& Shipped() {
    static const UiDataResult result = LoadUiData();
    if (!result.data) ADD_FAILURE() << result.error;
    static const UiData empty;
    return result.data ? *result.data : empty;
}

TEST(UiData, ShippedTextsAreCompleteInAllThreeLanguages) {
    const UiData& data = Shipped();
    // Fatal on purpose: entry 60 is read next, which needs the full list.
    ASSERT_EQ(data.texts.size(), 256u);
    const TranslationText& welcome = data.texts[60];
    EXPECT_FALSE(welcome.english.empty());
    EXPECT_FALSE(welcome.russian.empty());
    EXPECT_FALSE(welcome.german.empty());
    EXPECT_EQ(data.TextNumber(welcome.key), 60);
    EXPECT_EQ(data.TextNumber("no.such.key"), -1);
    // Unused texts such as number 255 have an empty key, so a plain search for "" would find one
    // of them. The answer still has to be -1.
    EXPECT_EQ(data.TextNumber(""), -1);

    int filled = 0;
    for (const TranslationText& text : data.texts) {
        // A text is either filled in all three languages or in none; a single filled language is
        // enough to demand the other two and a key.
        bool any = !text.english.empty() || !text.russian.empty() || !text.german.empty();
        if (!any) continue;
        ++filled;
        EXPECT_FALSE(text.russian.empty() || text.german.empty() || text.english.empty()) << text.id;
        EXPECT_FALSE(text.key.empty()) << text.id;
    }
    // Keeps the loop above from passing on a table that is nearly or wholly blank, where it would
    // have skipped almost everything.
    EXPECT_GT(filled, 100);

    std::vector<std::string> table = data.DefaultTexts();
    ASSERT_EQ(table.size(), 768u);
    // German is third in each group of three, so text 60 is found at 60 * 3 + 2 = 182.
    EXPECT_EQ(table[182], welcome.german);
}

TEST(UiData, ShippedTablesCoverEveryGameValueWithExistingPictures) {
    const UiData& data = Shipped();
    ASSERT_EQ(data.nations.size(), 37u);
    for (size_t i = 0; i < data.nations.size(); ++i) {
        // The row number must equal the enum value, so two swapped rows fail here even though the
        // count is still 37.
        EXPECT_EQ(static_cast<size_t>(data.nations[i].nation), i);
    }
    ASSERT_EQ(data.roles.size(), 6u);
    EXPECT_EQ(data.roles[1].role, Role::IGL);
    EXPECT_EQ(data.roles[5].role, Role::O_NOT_SET);
    ASSERT_EQ(data.weapons.size(), 18u);
    // The default pistol is the one weapon checked by side: entry 2 is its T picture and entry 3
    // its CT picture, and the two must differ.
    EXPECT_EQ(data.weapons[2].weapon, Weapon::DefaultPistol);
    EXPECT_EQ(data.weapons[2].side, WeaponSide::T);
    EXPECT_EQ(data.weapons[3].weapon, Weapon::DefaultPistol);
    EXPECT_EQ(data.weapons[3].side, WeaponSide::CT);
    EXPECT_NE(data.weapons[2].picture, data.weapons[3].picture);
    ASSERT_EQ(data.tournamentIDs.size(), 6u);
    ASSERT_EQ(data.maps.size(), 7u);

    std::vector<std::string> pictures;
    for (const auto& e : data.nations) pictures.push_back(e.picture);
    for (const auto& e : data.roles) pictures.push_back(e.picture);
    for (const auto& e : data.weapons) pictures.push_back(e.picture);
    for (const auto& e : data.tournamentIDs) pictures.push_back(e.picture);
    for (const MapPictures& map : data.maps) {
        pictures.push_back(map.background);
        pictures.push_back(map.radar);
        // Three groups with three zones each make nine anchor lists per map, 63 over the seven
        // maps. A failure names only the map's radar picture, not the group or zone.
        for (const RadarPointGroups* group : {&map.positionsTT, &map.positionsCT, &map.positionsANY}) {
            for (const auto* zone : {&group->asite, &group->bsite, &group->mid}) {
                EXPECT_GE(zone->size(), static_cast<size_t>(kMinAnchorsPerZone)) << map.radar;
            }
        }
    }
    for (const std::string& picture : pictures) {
        // Goes through PictureFile, so the test looks for a key at the path the data itself gives
        // for it.
        EXPECT_TRUE(fs::is_regular_file(data.PictureFile(picture))) << picture;
    }
}

// A copy of the shipped data folder in which one case breaks one thing.
class BrokenUiData : public testing::Test {
protected:
    // Also called by hand between the cases of one test, so it has to work when the folder already
    // exists. The process id and the test name in the path keep tests that run at the same time
    // apart.
    void SetUp() override {
        folder_ = fs::path(QUILLOR_TEST_BINARY_DIR) /
                  ("uidata-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // Must come before the copying: fs::copy throws when a target file already exists, and
        // changes made by an earlier case would otherwise remain.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy(fs::path(QUILLOR_WORLD_DIR) / "translations.json", folder_);
        fs::copy(fs::path(QUILLOR_WORLD_DIR) / "ui.json", folder_);
        fs::copy(fs::path(QUILLOR_WORLD_DIR) / "theme.json", folder_);
        // Without the recursive option this copies the files directly inside the folder, not those
        // of subfolders.
        fs::copy(fs::path(QUILLOR_WORLD_DIR) / "pictures", folder_ / "pictures");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Replaces the first occurrence of `from` in a file of the copy; false when it is not there.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) {
        // Binary for reading and writing, so line ends stay as they are and a search text
        // containing "\n" matches the same bytes on disk.
        std::ifstream in(folder_ / file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        // The unnamed stream is closed at the end of this statement, so the new text is in the
        // file before a test loads it.
        std::ofstream(folder_ / file, std::ios::binary | std::ios::trunc) << text;
        return true;
    }

    fs::path folder_;
};

TEST_F(BrokenUiData, EachFaultIsReportedWithItsFileAndEntry) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;  // part of the message
    };
    // Each row makes one edit at the first match, which is why map faults show up in
    // maps[0].positionsTT. Rows that remove an entry take its leading comma too, so the JSON stays
    // valid and the count check is reached: 37 nations become 36. The "mid" row closes an empty
    // list and moves the old anchors under an extra key, giving 0 anchors where 9 are needed.
    const Case cases[] = {
        {"translations.json", "[\n", "[\n  {,\n", "translations.json: malformed JSON"},
        {"translations.json", ",\n  {\"id\": 255, \"key\": \"\", \"en\": \"\", \"ru\": \"\", \"de\": \"\"}", "",
         "translations.json: expected 256 texts, found 255"},
        {"translations.json", "{\"id\": 255,", "{\"id\": 254,", "translations.json: text 254: duplicate id"},
        {"translations.json", "{\"id\": 255,", "{\"id\": 256,", "texts[255]: id 256 out of range"},
        {"translations.json", "\"key\": \"menu.team\"", "\"key\": \"menu.nextDay\"",
         "text 1 (menu.nextDay): duplicate key"},
        {"translations.json", "\"de\": \"Nächster Tag\"", "\"de\": \"\"",
         "text 0 (menu.nextDay): only some languages are filled"},
        {"translations.json", "\"id\": 3, \"key\": \"menu.training\"", "\"id\": 3, \"key\": \"\"",
         "text 3: a text needs a key"},
        {"translations.json", "{\"id\": 1,", "{\"id\": \"1\",", "\"id\" is not a whole number"},
        {"ui.json", "\"maps\"", "\"maps\" ]", "ui.json: malformed JSON"},
        {"ui.json", ",\n    {\"nation\": \"Albanian\", \"picture\": \"flag_albanian\"}", "",
         "ui.json: nations: expected 37 nations, found 36"},
        {"ui.json", "\"Swedish\"", "\"Swede\"", "ui.json: nations[3]: unknown nation \"Swede\""},
        {"ui.json", "\"nation\": \"Danish\"", "\"nation\": \"Swedish\"", "nations[2]: expected Danish, found Swedish"},
        {"ui.json", ",\n    {\"role\": \"O_NOT_SET\", \"picture\": \"role_none\"}", "",
         "ui.json: roles: expected 6 roles, found 5"},
        {"ui.json", "\"role\": \"Lurk\"", "\"role\": \"Rifler\"", "roles[4]: unknown role \"Rifler\""},
        {"ui.json", "\"weapon\": \"AK47\"", "\"weapon\": \"AK74\"", "unknown weapon \"AK74\""},
        {"ui.json", "\"side\": \"T\"", "\"side\": \"CT\"", "weapons[2] (DefaultPistol): expected the default pistol of side T"},
        {"ui.json", "\"weapon\": \"M4A4\"", "\"weapon\": \"AK47\"", "(AK47): weapon listed twice"},
        {"ui.json", "\"weapon\": \"Molotov\"", "\"weapon\": \"Molotov\", \"side\": \"T\"",
         "(Molotov): only entries 2 and 3 carry a side"},
        {"ui.json", "\"weapon\": \"MAC10\"", "\"weapon\": \"DefaultPistol\"",
         "(DefaultPistol): the default pistol has only its side icons"},
        {"ui.json", ",\n    {\"name\": \"dh\", \"picture\": \"dh\"}", "", "tournamentIDs: no logo for \"dh\""},
        {"ui.json", "{\"name\": \"star\", \"picture\": \"star\"}", "{\"name\": \"iem\", \"picture\": \"iem\"}",
         "tournamentIDs[1] (iem): duplicate name"},
        {"ui.json", "\"picture\": \"flag_german\"", "\"picture\": \"flag_germany\"",
         "nations[10] (German): picture file pictures/flag_germany.svg is missing"},
        {"ui.json", "\"picture\": \"flag_german\"", "\"picture\": \"../flag_german\"", "bad picture key"},
        {"ui.json", "\"map\": \"Nuke\"", "\"map\": \"Train\"", "maps[3]: unknown map \"Train\""},
        {"ui.json", "\"mid\": [", "\"mid\": [], \"unused\": [",
         "maps[0] (Mirage).positionsTT.mid: needs at least 9 anchors, found 0"},
        {"ui.json", "\"asite\": [[", "\"asite\": [[999,999],[",
         "maps[0] (Mirage).positionsTT.asite[0]: point lies outside the radar"},
        {"ui.json", "\"positionsANY\"", "\"positionsAny\"", "maps[0] (Mirage): missing \"positionsANY\""},
        {"theme.json", "\"#4078FF\"", "\"blue\"", "theme.json: palette.primary: expected \"#RRGGBB\""},
        {"theme.json", "\"#4078FF\"", "\"#4078FG\"", "theme.json: palette.primary: expected"},
        {"theme.json", "\"normal\": \"raised\"", "\"normal\": \"glossy\"",
         "theme.json: button: no colour \"glossy\" in the palette"},
        {"theme.json", "\"title\": 52", "\"title\": -52", "\"title\" is not a number of zero or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starts from a fresh copy, since the case before has left its fault in the folder.
        SetUp();
        // Ends the whole test when the search text is not found; the cases after it do not run.
        ASSERT_TRUE(Replace(c.file, c.from, c.to)) << "the case no longer matches the shipped " << c.file;
        UiDataResult result = LoadUiData(folder_);
        EXPECT_FALSE(result.data.has_value());
        // Only a part has to match, because several rows leave out the file name or the end of the
        // message.
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST_F(BrokenUiData, MissingFilesAreNamed) {
    fs::remove(folder_ / "pictures" / "weapon_awp.svg");
    UiDataResult result = LoadUiData(folder_);
    EXPECT_NE(result.error.find("ui.json: weapons[14] (AWP): picture file pictures/weapon_awp.svg is missing"),
              std::string::npos)
        << result.error;

    fs::remove(folder_ / "translations.json");
    // The picture is still missing here, yet the whole message must be the one on
    // translations.json, so that fault is reported first and alone.
    EXPECT_EQ(LoadUiData(folder_).error, "translations.json: cannot be read");
}

TEST_F(BrokenUiData, UntouchedCopyLoads) {
    UiDataResult result = LoadUiData(folder_);
    EXPECT_TRUE(result.data.has_value()) << result.error;
    EXPECT_EQ(result.error, "");
}

}  // namespace
}  // namespace quillor
