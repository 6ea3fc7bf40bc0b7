// Players, academies and teams stored and read back through the career's store.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "club/Academy.h"
#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "persistence/MatchSave.h"
#include "persistence/RecordCodec.h"
#include "platform/MemorySettingsStore.h"

namespace quillor {
namespace {

// The skill values differ from one another, and nationality differs from language, so a field
// stored or read in another's place shows up when the encoded forms are compared.
std::shared_ptr<Player> MakePlayer(const std::string& nickname, uint8_t strength) {
    auto p = std::make_shared<Player>();
    p->nickname = nickname;
    p->teamName = "Glasswing";
    p->nationality = Nation::Latvian;
    p->language = Nation::Russian;
    p->age = 19;
    p->activity = Activity::Passive;
    p->role = Role::Sniper;
    p->awp = 91;
    p->rifle = 72;
    p->ct = 65;
    p->t = 61;
    p->clutching = 55;
    p->entring = 40;
    p->killing = 83;
    p->mvp = 2;
    p->evp = 5;
    p->strength = strength;
    p->LoadCover(77, 66, 44);
    p->stats = {3, 8, 21};
    return p;
}

// The stored form of a player, for comparing a player with its loaded copy.
RecordBytes Stored(const Player& p, bool withStats) {
    return RecordCodec::Encode(p.ToInfo(withStats));
}

// An academy with `count` youngsters, consistent with its level.
std::shared_ptr<Academy> MakeAcademy(int count, uint8_t level = 3) {
    // Fills the slots directly instead of through CreatePlayer. At level 3, kid0 has potential 60
    // and needs 27 x 21 = 567 days, kid1 has 70 and needs 27 x 31 = 837. A count above 5 would
    // give a potential above 100.
    auto a = std::make_shared<Academy>();
    a->academyLevel = level;
    for (int i = 0; i < count; ++i) {
        a->players.push_back(MakePlayer("kid" + std::to_string(i), 39));
        const auto slot = static_cast<std::size_t>(i);
        a->targetRating[slot] = static_cast<uint8_t>(60 + 10 * i);
        a->needed[slot] = Academy::NeededDays(level, a->targetRating[slot]);
        a->progression[slot] = static_cast<int16_t>(100 * i + 7);
        // kid0 is marked ready with only 7 days done, and CheckInvariants still accepts the
        // academy: it does not tie ready to the progress.
        a->ready[slot] = i == 0 ? 1 : 0;
    }
    return a;
}

class CareerRecordsTest : public testing::Test {
protected:
    // The career state is static and would otherwise carry over from one test to the next.
    void SetUp() override { CareerState::ResetCareerState(); }

    // A record's bytes replaced in the store, as damage on the disk would, seen from the next
    // start of the game on.
    void Damage(const RecordName& name, const std::string& bytes) {
        // The manager is made before the MatchSave that is built on it. After this call a test
        // must load through `next`, which is null until then; it shares the store, the log and the
        // academies with `save`, so its warnings arrive in the same log.
        store.SaveRecord(name.Text(), RecordBytes(bytes.begin(), bytes.end()));
        nextFiles = std::make_unique<SaveManager>(store);
        next = std::make_unique<MatchSave>(store, *nextFiles, log, &academies);
    }

    // The order of these members matters: `save` is constructed from the ones above it, and on
    // destruction it goes before them.
    MemorySettingsStore store;
    SaveManager files{store};
    MemoryLog log;
    AcademyFiles academies;
    MatchSave save{store, files, log, &academies};
    std::unique_ptr<SaveManager> nextFiles;
    std::unique_ptr<MatchSave> next;
};

TEST_F(CareerRecordsTest, PlayerComesBackIntoItsPoolEntry) {
    auto original = MakePlayer("Kvasir", 84);
    ASSERT_TRUE(save.SavePlayer(*original, 1).Ok());

    // A new pool already holds an entry at index 0, so the first added player gets index 1,
    // matching record number 1.
    Players pool;
    pool.AddPlayer(MakePlayer("placeholder-for-1", 50));
    ASSERT_TRUE(save.LoadPlayer(1, pool).Ok());
    ASSERT_EQ(pool.players.size(), 2u);
    EXPECT_EQ(Stored(*pool.players[1], true), Stored(*original, true));
    EXPECT_EQ(pool.players[1]->stats, (std::vector<int32_t>{3, 8, 21}));

    // A player without matches is stored without the list and reads back with an empty one.
    original->stats.clear();
    ASSERT_TRUE(save.SavePlayer(*original, 1).Ok());
    ASSERT_TRUE(save.LoadPlayer(1, pool).Ok());
    // The entry still held {3, 8, 21} from the first load, so an empty list shows that loading
    // clears what the record leaves out.
    EXPECT_TRUE(pool.players[1]->stats.empty());
    EXPECT_FALSE(files.Load<PlayerInfo>(MatchSave::PlayerName(1)).value->stats.has_value());
}

TEST_F(CareerRecordsTest, PoolOfOneHundredTwentyGrowsToTakeOneHundredFiftyPlayers) {
    for (int n = 1; n <= 150; ++n) {
        ASSERT_TRUE(save.SavePlayer(*MakePlayer("p" + std::to_string(n), 60), n).Ok());
    }
    Players pool;
    // With the entry at index 0 these 119 players make 120, so the last existing index is 119.
    for (int n = 1; n < 120; ++n) pool.AddPlayer(MakePlayer("initial" + std::to_string(n), 50));
    ASSERT_EQ(pool.players.size(), 120u);

    int loaded = 0;
    // Records are numbered from 1 without gaps, and the first missing number, 151, ends the loop.
    // Up to 119 a load fills an existing entry; from 120 on each number is one past the end and
    // the pool grows by one.
    for (int n = 1; files.SaveExists(MatchSave::PlayerName(n)); ++n) {
        ASSERT_TRUE(save.LoadPlayer(n, pool).Ok());
        ++loaded;
    }
    EXPECT_EQ(loaded, 150);
    ASSERT_EQ(pool.players.size(), 151u);
    EXPECT_EQ(pool.players[119]->nickname, "p119");
    EXPECT_EQ(pool.players[150]->nickname, "p150");

    // Clearing before the next save removes them all, and only up to the first gap.
    ASSERT_TRUE(save.SavePlayer(*MakePlayer("beyond", 60), 152).Ok());
    ASSERT_TRUE(save.RewritePlayerData().Ok());
    EXPECT_FALSE(files.SaveExists(MatchSave::PlayerName(1)));
    EXPECT_FALSE(files.SaveExists(MatchSave::PlayerName(150)));
    EXPECT_TRUE(files.SaveExists(MatchSave::PlayerName(152)));
}

TEST_F(CareerRecordsTest, MissingOrDamagedPlayerIsReportedAndTheEntryKept) {
    // Record 2 is damaged and record 3 was never stored, so both kinds of failure are covered.
    Damage(MatchSave::PlayerName(2), "junk");
    Players pool;
    pool.AddPlayer(MakePlayer("Ember", 70));
    pool.AddPlayer(MakePlayer("Tarn", 71));
    for (int n : {2, 3}) EXPECT_FALSE(next->LoadPlayer(n, pool).Ok()) << n;
    // Number 3 would be a new entry at the end of the pool. A failed load must not add it, nor
    // touch "Tarn" at index 2, and each failure logs one warning.
    EXPECT_EQ(pool.players.size(), 3u);
    EXPECT_EQ(pool.players[2]->nickname, "Tarn");
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(CareerRecordsTest, AcademyComesBackWithItsYoungstersAndProgress) {
    Academy original = *MakeAcademy(4);
    ASSERT_TRUE(original.CheckInvariants().Ok()) << original.CheckInvariants().error;
    ASSERT_TRUE(original.Save(save, "Glasswing").Ok());
    // Promoting a youngster and saving again: the former fourth one does not come back.
    original = *MakeAcademy(3);
    // The first save stored slots 0 to 3. This one has only three youngsters, so it must also
    // remove the record of slot 3, which is checked below.
    ASSERT_TRUE(original.Save(save, "Glasswing").Ok());

    Academy loaded;
    ASSERT_TRUE(loaded.Load(save, "Glasswing").Ok());
    EXPECT_EQ(loaded.GetPlayersCount(), 3);
    EXPECT_EQ(loaded.academyLevel, 3);
    EXPECT_EQ(loaded.progression, original.progression);
    EXPECT_EQ(loaded.needed, original.needed);
    EXPECT_EQ(loaded.targetRating, original.targetRating);
    EXPECT_EQ(loaded.ready, original.ready);
    for (int i = 0; i < 3; ++i) {
        const auto& kid = *loaded.players[static_cast<std::size_t>(i)];
        // Compared without stats on both sides: the originals carry {3, 8, 21}, but a youngster's
        // record leaves them out.
        EXPECT_EQ(Stored(kid, false), Stored(*original.players[static_cast<std::size_t>(i)], false));
        EXPECT_TRUE(kid.stats.empty()) << "youngsters are stored without match numbers";
    }
    EXPECT_FALSE(files.SaveExists(MatchSave::AcademyPlayerName("Glasswing", 3)));

    // Rewrite clears the stored academy of that name, its info and its youngsters, ahead of a new
    // save.
    ASSERT_TRUE(Academy::Rewrite(save, "Glasswing").Ok());
    EXPECT_FALSE(files.SaveExists(MatchSave::AcademyInfoName("Glasswing")));
    EXPECT_FALSE(files.SaveExists(MatchSave::AcademyPlayerName("Glasswing", 0)));
}

TEST_F(CareerRecordsTest, AcademyThatBreaksItsRulesIsRefusedWhole) {
    // Each lambda breaks one field of an otherwise valid academy. They capture nothing, so they
    // convert to the plain function pointer.
    struct Case {
        const char* what;
        void (*spoil)(Academy&);
    } cases[] = {
        {"needed not from level and potential", [](Academy& a) { a.needed[1] += 1; }},
        {"data in an empty slot", [](Academy& a) { a.progression[5] = 3; }},
        {"level above 25", [](Academy& a) { a.academyLevel = 26; }},
        {"ready neither 0 nor 1", [](Academy& a) { a.ready[0] = 2; }},
    };
    for (const Case& c : cases) {
        Academy spoiled = *MakeAcademy(2);
        c.spoil(spoiled);
        EXPECT_FALSE(spoiled.CheckInvariants().Ok()) << c.what;
        // Saving does not check the rules and succeeds; it is the load that refuses. The cases
        // reuse one name, so each save replaces the academy of the case before.
        ASSERT_TRUE(spoiled.Save(save, "Nordlicht").Ok());
        // Level 7 and one youngster differ from the stored academy, so a load that took over even
        // a part before refusing would be noticed.
        Academy kept = *MakeAcademy(1, 7);
        EXPECT_FALSE(kept.Load(save, "Nordlicht").Ok()) << c.what;
        EXPECT_EQ(kept.academyLevel, 7) << c.what;
        EXPECT_EQ(kept.GetPlayersCount(), 1) << c.what;
    }
}

class TeamRecordsTest : public CareerRecordsTest {
protected:
    // Builds a new but equal team on each call, which lets a test compare a loaded team with a
    // fresh one. The team's name is also the key under which its academy is stored.
    std::shared_ptr<Team> MakeTeam() {
        auto team = std::make_shared<Team>();
        team->teamName = "Glasswing";
        team->money = 1234567;
        team->points = 815;
        team->majorPoints = 40;
        team->currentTournament = 12;
        team->place1st = 2;
        team->sniper = true;
        team->SetMap(3, 9);
        team->SetEnergy(64);
        team->SetFactoryLevel(4);
        team->SetPosters(77);
        team->taskSponsor = TaskSponsor("Orbitalis", 50000, 10, 6, 0, 100, 200, 300);
        // Progress set after construction, so the comparison covers more than the sponsor's
        // starting terms.
        team->taskSponsor.wonMatches = 4;
        team->academy = MakeAcademy(2);
        return team;
    }
    // A registry of the placeholder and one team of initial values at entry 1.
    Teams Initial() {
        // Record number 1 loads into index 1, so the team added here is the one the load
        // overwrites. Its 5,000 and empty academy tell initial values from loaded ones.
        Teams teams;
        auto initial = std::make_shared<Team>();
        initial->teamName = "Glasswing";
        initial->money = 5000;
        initial->academy = std::make_shared<Academy>();
        teams.teams.push_back(initial);
        return teams;
    }
};

TEST_F(TeamRecordsTest, TeamComesBackWithItsAcademy) {
    ASSERT_TRUE(save.SaveTeam(*MakeTeam(), 1).Ok());
    // Saving a team also saves its academy, as a record of its own beside the team's.
    EXPECT_TRUE(files.SaveExists(MatchSave::AcademyInfoName("Glasswing")));

    Teams teams = Initial();
    ASSERT_TRUE(save.LoadTeam(1, teams).Ok());
    const Team& loaded = *teams.teams[1];
    EXPECT_EQ(RecordCodec::Encode(loaded.ToInfo()), RecordCodec::Encode(MakeTeam()->ToInfo()));
    EXPECT_EQ(loaded.taskSponsor, MakeTeam()->taskSponsor);
    ASSERT_NE(loaded.academy, nullptr);
    EXPECT_EQ(loaded.academy->GetPlayersCount(), 2);
    EXPECT_EQ(loaded.academy->GetPlayerNickname(1), "kid1");
    EXPECT_EQ(loaded.academy->academyLevel, 3);
    EXPECT_TRUE(log.warnings.empty());

    ASSERT_TRUE(save.RewriteDataTeam(1).Ok());
    EXPECT_FALSE(files.SaveExists(MatchSave::TeamName(1)));
}

// The trophy counters are bytes in the record and wrap at 256; the true counts beside them come
// back whole. A record without the counts (an earlier save), or with counts that do not agree
// with the bytes, loads the bytes.
TEST_F(TeamRecordsTest, TrophiesPast256ComeBackWhole) {
    auto team = MakeTeam();
    // MakeTeam leaves 2 here; cleared so that 300 added places give a count of exactly 300 and a
    // byte of 300 - 256 = 44.
    team->place1st = 0;
    for (int i = 0; i < 300; ++i) team->AddPlace(1);
    for (int i = 0; i < 256; ++i) team->AddPlace(2);
    for (int i = 0; i < 3; ++i) team->AddPlace(3);
    team->AddPlace(4);  // no such place: nothing
    EXPECT_EQ(team->place1st, 300 % 256);
    EXPECT_EQ(team->place2nd, 0);
    ASSERT_TRUE(save.SaveTeam(*team, 1).Ok());

    Teams teams = Initial();
    ASSERT_TRUE(save.LoadTeam(1, teams).Ok());
    const Team& loaded = *teams.teams[1];
    EXPECT_EQ(loaded.place1st, 44);
    EXPECT_EQ(loaded.place2nd, 0);
    EXPECT_EQ(loaded.place3rd, 3);
    EXPECT_EQ(loaded.PlaceCount(1), 300);
    EXPECT_EQ(loaded.PlaceCount(2), 256);
    EXPECT_EQ(loaded.PlaceCount(3), 3);

    // Each count is judged alone. 301 leaves 45, not 44, so the byte is shown; 256 leaves 0, which
    // agrees, so 256 stands; -253 matches the byte 3 modulo 256 but is negative, so 3 is shown. A
    // list of the wrong length is dropped whole: its 256 would agree, yet the second place shows
    // 0.
    const struct {
        const char* what;
        std::optional<std::vector<int32_t>> counts;
        std::array<int32_t, 3> shown;
    } cases[] = {
        {"no counts", std::nullopt, {44, 0, 3}},
        {"counts that disagree with the bytes", std::vector<int32_t>{301, 256, -253}, {44, 256, 3}},
        {"not three counts", std::vector<int32_t>{300, 256}, {44, 0, 3}},
    };
    for (const auto& c : cases) {
        TeamInfo info = team->ToInfo();
        info.placeCounts = c.counts;
        Team other;
        other.SetPlaces(info.place1st, info.place2nd, info.place3rd, info.placeCounts);
        for (int place = 1; place <= 3; ++place) {
            EXPECT_EQ(other.PlaceCount(place), c.shown[static_cast<std::size_t>(place - 1)])
                << c.what << ", place " << place;
        }
    }
}

TEST_F(TeamRecordsTest, TeamWithoutAnAcademyIsStoredWithANewOne) {
    auto team = MakeTeam();
    team->academy.reset();
    ASSERT_TRUE(save.SaveTeam(*team, 1).Ok());
    Teams teams = Initial();
    // The entry starts with one youngster at level 3, so a count of 0 and level 1 prove that the
    // old academy was replaced and not kept.
    teams.teams[1]->academy = MakeAcademy(1);
    ASSERT_TRUE(save.LoadTeam(1, teams).Ok());
    EXPECT_EQ(teams.teams[1]->academy->GetPlayersCount(), 0);
    EXPECT_EQ(teams.teams[1]->academy->academyLevel, 1);
}

TEST_F(TeamRecordsTest, MissingTeamFileKeepsTheInitialValuesWithAWarning) {
    Teams teams = Initial();
    // With no record the load fails but leaves the entry usable, and the warning names the record
    // concerned.
    EXPECT_FALSE(save.LoadTeam(1, teams).Ok());
    EXPECT_EQ(teams.teams[1]->money, 5000);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("team.1"), std::string::npos) << log.warnings[0];
}

// The entry's academy before the load belonged to whichever team held the entry; a damaged
// academy record leaves the loaded team a new, empty academy instead.
TEST_F(TeamRecordsTest, DamagedAcademyLeavesTheLoadedTeamANewAcademy) {
    ASSERT_TRUE(save.SaveTeam(*MakeTeam(), 1).Ok());
    Damage(MatchSave::AcademyInfoName("Glasswing"), "cut");
    Teams teams = Initial();
    teams.teams[1]->academy = MakeAcademy(1);
    // Holding the old academy keeps it alive, so the new one cannot be given the same address and
    // the comparison below is reliable.
    const auto before = teams.teams[1]->academy;
    // The result reports the failure although the team's own fields were taken over: a failed load
    // does not mean an unchanged entry.
    EXPECT_FALSE(next->LoadTeam(1, teams).Ok());
    EXPECT_EQ(teams.teams[1]->money, 1234567) << "the team itself was read";
    ASSERT_NE(teams.teams[1]->academy, nullptr);
    EXPECT_NE(teams.teams[1]->academy, before);
    EXPECT_EQ(teams.teams[1]->academy->GetPlayersCount(), 0);
    EXPECT_EQ(log.warnings.size(), 1u);
}

// A youngster whose record is lost costs his slot alone: the others keep theirs, closed up.
TEST_F(TeamRecordsTest, ALostYoungsterCostsHisSlotAlone) {
    ASSERT_TRUE(save.SaveTeam(*MakeTeam(), 1).Ok());  // youngsters kid0 and kid1
    Damage(MatchSave::AcademyPlayerName("Glasswing", 0), "cut");
    Teams teams = Initial();
    // Unlike damage to the academy's info record, the loss of a single youngster still counts as a
    // successful load and leaves only a warning.
    ASSERT_TRUE(next->LoadTeam(1, teams).Ok());
    const Academy& academy = *teams.teams[1]->academy;
    ASSERT_EQ(academy.GetPlayersCount(), 1);
    EXPECT_EQ(academy.GetPlayerNickname(0), "kid1");
    // kid1 moves from slot 1 to slot 0 with his own numbers, potential 70 and 107 days. Slot 1 is
    // emptied, as the invariants allow no data in a slot without a youngster.
    EXPECT_EQ(academy.targetRating[0], MakeAcademy(2)->targetRating[1]);
    EXPECT_EQ(academy.progression[0], MakeAcademy(2)->progression[1]);
    EXPECT_EQ(academy.targetRating[1], 0);
    EXPECT_TRUE(academy.CheckInvariants().Ok());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("aplayer.Glasswing.0"), std::string::npos) << log.warnings[0];
}

}  // namespace
}  // namespace quillor
