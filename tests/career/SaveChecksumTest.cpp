// A saved career whose records are harmed on the disk, one at a time: bytes that cannot be
// decoded (written through the store, so their checksum is right) and bytes changed behind the
// store's back (the checksum no longer matches; a flipped bit can still decode as a record). For
// every record the career needs, what the check reports and what the load makes of it; and a
// damaged page of the database salvaged by the check's repair and by the game's next start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CareerSession.h"
#include "competitions/TournamentRecords.h"
#include "persistence/MatchSave.h"
#include "persistence/RecordCodec.h"
#include "platform/PlatformSetup.h"
#include "ui/framework/HeadlessDriver.h"
#include "support/GameFixture.h"
#include "support/SimProcess.h"

namespace quillor {
namespace {

namespace fs = std::filesystem;
using test::RunSim;
using test::Session;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class SaveChecksum : public test::GameFixture {
protected:
    // A career of 20 days played by quillor-sim, built once for all the cases.
    static const fs::path& Reference() {
        static test::TempFolder folder;
        static bool built = false;
        if (!built) {
            built = true;
            const SimRun run = RunSim("career --days 20 --seed 3 --json --data-dir " + Quoted(folder.Path()));
            if (run.exitCode != 0) throw std::runtime_error("no reference career: " + run.err);
        }
        return folder.Path();
    }
    using SimRun = test::SimRun;

    std::string StorePath() const { return (dataFolder.Path() / SqliteSettingsStore::kFileName).string(); }

    void CopyReference() {
        fs::remove_all(dataFolder.Path());
        fs::copy(Reference(), dataFolder.Path(), fs::copy_options::recursive);
    }

    // The stored bytes of a record of the copy.
    RecordBytes Stored(const std::string& name) {
        auto opened = SqliteSettingsStore::Open(StorePath());
        if (!opened.Ok()) throw std::runtime_error(opened.error);
        return **(*opened.value)->LoadRecord(name).value;
    }
};

// New bytes under a record's name without its checksum, as a disk fault would leave them.
void ChangeBehindTheStore(const std::string& path, const std::string& name, const RecordBytes& bytes) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const char* sql : {"UPDATE records SET base = ?2 WHERE name = ?1", "UPDATE lines SET bytes = ?2 WHERE name = ?1"}) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
        sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

TEST_F(SaveChecksum, EachRequiredRecordHarmedIsReportedByNameAndNeverLoadsAsAnything) {
    CopyReference();
    // The records a career needs, and a statistics line of a match record.
    std::string usersClub;
    std::string line;
    {
        auto opened = SqliteSettingsStore::Open(StorePath());
        ASSERT_TRUE(opened.Ok());
        SqliteSettingsStore& store = **opened.value;
        const std::string myteam = store.GetString(MatchSave::StoredKey("myteam"));
        const Status listed = store.ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
            if (line.empty() && name.front() >= '0' && name.front() <= '9') line = std::string(name);
            if (name.rfind("team.", 0) != 0) return;
            const Result<TeamInfo> team = RecordCodec::Decode<TeamInfo>(RecordBytes(bytes.begin(), bytes.end()));
            if (team.Ok() && team.value->teamName && *team.value->teamName == myteam) usersClub = std::string(name);
        });
        ASSERT_TRUE(listed.Ok()) << listed.error;
    }
    ASSERT_FALSE(usersClub.empty());
    ASSERT_FALSE(line.empty());
    const std::string otherClub = usersClub == "team.2" ? "team.3" : "team.2";

    const struct {
        std::string record;
        bool careerRecord;  // read by the career's load (a statistics line is read on demand)
    } records[] = {
        {usersClub, true},
        {otherClub, true},
        {TournamentRecords::TournamentName(0).Text(), true},
        {MatchSave::IndexName().Text(), true},
        {CareerStore::ContinuationName().Text(), true},
        {MatchSave::PlayerName(5).Text(), true},
        {line, false},
    };
    for (const auto& r : records) {
        for (const bool behindTheStore : {false, true}) {
            SCOPED_TRACE(r.record + (behindTheStore ? ", changed behind the checksum" : ", undecodable"));
            CopyReference();
            const RecordBytes before = Stored(r.record);
            RecordBytes harmed = before;
            if (behindTheStore) {
                // One bit of the last byte: often still a well-formed record with one value changed.
                harmed.back() ^= 0x01;
                ChangeBehindTheStore(StorePath(), r.record, harmed);
            } else {
                harmed = {0x83, 0x01, 0xff};
                auto opened = SqliteSettingsStore::Open(StorePath());
                (*opened.value)->SaveRecord(r.record, harmed);
                ASSERT_TRUE((*opened.value)->Save());
            }
            const std::string readable = RecordName::FromText(r.record)->Readable();

            const SimRun check = RunSim("save check --data-dir " + Quoted(dataFolder.Path()));
            EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
            const std::size_t at = check.out.find("record " + readable + ": ");
            ASSERT_NE(at, std::string::npos) << check.out;
            if (behindTheStore) {
                EXPECT_NE(check.out.find("checksum", at), std::string::npos) << check.out;
            }
            if (!r.careerRecord) continue;

            // The load either refuses the career naming the record, or goes on without it and
            // says so; either way the harmed bytes are never taken for the record.
            Session s(dataFolder.Path(), ShippedUiData(), ShippedWorld());
            const auto loaded = s.store->LoadGame();
            if (loaded.Ok()) {
                EXPECT_TRUE(s.Warned(readable)) << "no warning names " << readable;
                if (behindTheStore) {
                    EXPECT_TRUE(s.Warned("checksum"));
                }
            } else {
                EXPECT_NE(loaded.error.find(readable), std::string::npos) << loaded.error;
            }
            EXPECT_EQ(s.platform.settings->DamagedRecords().size(), behindTheStore ? 1u : 0u);
        }
    }
}

// The database file with one page overwritten: the check without repair reports it and
// changes nothing; the repair salvages every readable row, says how many and what was lost,
// keeps the damaged file; the repaired folder checks and plays on. The game's own start
// salvages the same way.
TEST_F(SaveChecksum, ADamagedPageIsSalvagedByTheRepairAndByTheGame) {
    CopyReference();
    const std::vector<std::string> before = [&] {
        std::vector<std::string> names;
        auto opened = SqliteSettingsStore::Open(StorePath());
        const Status listed = (*opened.value)->ForEachRecord("", [&](std::string_view name, std::span<const uint8_t>) {
            names.emplace_back(name);
        }, false);
        EXPECT_TRUE(listed.Ok()) << listed.error;
        return names;
    }();
    const RecordBytes player = Stored(MatchSave::PlayerName(5).Text());
    const auto damage = [&] {
        std::ifstream in(StorePath(), std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t pageSize = (static_cast<unsigned char>(file[16]) << 8) | static_cast<unsigned char>(file[17]);
        // The page that holds a player's record (its bytes are in no other page).
        const std::size_t at = file.find(std::string(player.begin(), player.end()));
        ASSERT_NE(at, std::string::npos);
        std::fstream out(StorePath(), std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(at / pageSize * pageSize));
        out << std::string(pageSize, '\x5a');
    };
    damage();
    const auto sizeDamaged = fs::file_size(StorePath());

    const SimRun looked = RunSim("save check --data-dir " + Quoted(dataFolder.Path()));
    EXPECT_NE(looked.exitCode, 0);
    EXPECT_NE((looked.out + looked.err).find("damaged"), std::string::npos) << looked.out << looked.err;
    EXPECT_EQ(fs::file_size(StorePath()), sizeDamaged);

    const SimRun repaired = RunSim("save check --repair --data-dir " + Quoted(dataFolder.Path()));
    EXPECT_EQ(repaired.exitCode, 1) << "records were lost";
    EXPECT_NE(repaired.out.find("repaired: "), std::string::npos) << repaired.out;
    EXPECT_NE(repaired.out.find("lost: "), std::string::npos) << repaired.out;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dataFolder.Path())) {
        if (entry.path().filename().string().rfind("settings.sqlite.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(fs::file_size(entry.path()), sizeDamaged);
        }
    }
    EXPECT_EQ(kept, 1);
    const std::size_t saved = test::StoredRecords(dataFolder.Path()).size();
    EXPECT_GT(saved, before.size() * 9 / 10);
    EXPECT_LT(saved, before.size());

    // The game starts on the repaired folder and plays on (the lost records cost themselves).
    const SimRun resumed = RunSim("career --days 2 --seed 3 --json --resume --data-dir " + Quoted(dataFolder.Path()));
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err;

    // The game's own start on a freshly damaged copy salvages it and says so.
    CopyReference();
    damage();
    const SimRun started = RunSim("career --days 1 --seed 3 --json --resume --data-dir " + Quoted(dataFolder.Path()));
    EXPECT_NE(started.err.find("was damaged"), std::string::npos) << started.err;
    EXPECT_FALSE(fs::is_empty(dataFolder.Path()));
    kept = 0;
    for (const auto& entry : fs::directory_iterator(dataFolder.Path())) {
        kept += entry.path().filename().string().rfind("settings.sqlite.damaged-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(kept, 1);

    // The window game tells the player, over the welcome, what was saved and where the damaged
    // file is.
    CopyReference();
    damage();
    {
        auto opened = OpenPlatform({dataFolder.Path().string(), 1});
        ASSERT_TRUE(opened.Ok()) << opened.error;
        Platform& game = **opened.value;
        game.log = std::make_unique<MemoryLog>();
        Manager m(game, ShippedUiData(), ShippedWorld());
        HeadlessDriver driver(game.layout, game.scheduler, m.actions);
        m.Start();
        driver.RunFrames(60);
        const std::string text = driver.Text("popupText");
        EXPECT_NE(text.find("The save file was damaged and has been repaired: "), std::string::npos) << text;
        EXPECT_NE(text.find(" lost. The damaged file is kept as settings.sqlite.damaged-"), std::string::npos)
            << text;
        m.screens.StopRoutines();
        game.scheduler.StopAll(&m);
    }
}

}  // namespace
}  // namespace quillor
