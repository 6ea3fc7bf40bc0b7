/*
 * Turns sample records into stored bytes and back through RecordCodec, and checks what comes back.
 * Full and Sparse supply the samples; the typed suite takes each type in RecordTypes through a
 * round trip and through a set of bytes that must be refused. The plain tests after it cover
 * single rules: absent against empty values, the fixed length of a map summary, exact fractions,
 * and records that end before their newest fields. Those shorter records are built in memory,
 * either field by field with RecordWriter or by cutting the last element off a current encoding.
 */
#include "persistence/RecordCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordWriter.h"

namespace quillor {
namespace {

// Two samples per record type: every field set to a value no other field of its kind has (so
// a decoder that swaps two fields fails the byte comparison below), and the same record with
// every text and list absent.
template <class T> T Full();
// A type without a specialisation of its own uses the value-initialised record. Specialisations
// have to be declared before their first use, so they all stand ahead of the typed suite.
template <class T> T Sparse() { return T{}; }

template <> AcademyInfo Full() {
    AcademyInfo r;
    // Negative entries, one too large for a byte and the largest int16_t: reading the list as
    // unsigned or as single bytes would change it.
    r.progression = std::vector<int16_t>{1, -2, 300, 0, 0, 32767};
    r.needed = std::vector<int16_t>{1740, 806, 775};
    r.targetRating = std::vector<uint8_t>{99, 70, 40};
    r.ready = std::vector<uint8_t>{0, 1};
    r.academyLevel = 25;
    return r;
}
template <> AcademyInfo Sparse() {
    AcademyInfo r;
    r.academyLevel = 1;
    return r;
}

template <> PlayerInfo Full() {
    PlayerInfo r;
    r.nickname = "Kvasir";
    r.teamName = "Nordlicht";
    // The counter gives the 18 listed fields 1 to 18 in turn, so nationality is 1 and morale 17. A
    // new uint8_t field belongs in this list too; left at its default it could be swapped with
    // another default field unnoticed.
    uint8_t v = 1;
    for (uint8_t* f : {&r.nationality, &r.language, &r.age, &r.activity, &r.role, &r.awp,
                       &r.rifle, &r.ct, &r.t, &r.clutching, &r.entring, &r.killing, &r.mvp,
                       &r.evp, &r.strength, &r.chemistry, &r.morale, &r.form}) {
        *f = v++;
    }
    // Replaces the 18 from the loop with the largest uint8_t, which is still a value no other
    // field of this kind has.
    r.form = 255;
    r.progression = -12;
    r.stats = std::vector<int32_t>{0, 7, 2147483647};
    return r;
}
template <> PlayerInfo Sparse() {
    PlayerInfo r;
    r.strength = 80;
    return r;
}

template <> TeamInfo Full() {
    TeamInfo r;
    r.teamName = "Glasswing";
    r.taskname = "";  // an empty text stays empty, not absent
    // The twelve fields get -3 to 8, so currentTournament is -2 and tasksoldSticker 8, which takes
    // in negative numbers and zero. The -3 of money is overwritten below with the largest int32_t.
    int32_t i = -3;
    for (int32_t* f : {&r.money, &r.currentTournament, &r.jersey, &r.sticker, &r.poster,
                       &r.taskmoney, &r.tasksellJersey, &r.tasksoldJersey, &r.tasksellPoster,
                       &r.tasksoldPoster, &r.tasksellSticker, &r.tasksoldSticker}) {
        *f = i++;
    }
    r.money = 2147483647;
    r.points = -32768;
    r.majorPoints = 1200;
    uint8_t v = 10;
    for (uint8_t* f : {&r.place3rd, &r.place2nd, &r.place1st, &r.energy, &r.mapPoints,
                       &r.factory, &r.playMatches, &r.winMatches, &r.throwMatches,
                       &r.playedMatches, &r.wonMatches, &r.thrownMatches}) {
        *f = v++;
    }
    // Five flags cannot all differ, so every second one in stored order (entry, igl, support) is
    // set while sniper and lurk keep their defaults.
    r.entry = true;
    r.igl = true;
    r.support = true;
    r.maps = std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6};
    // The empty third name is an entry like the others: if it were dropped, "ace12" would move
    // from the fourth place to the third.
    r.roster = std::vector<std::string>{"ace1", "bolt", "", "ace12"};
    r.placeCounts = std::vector<int32_t>{268, 11, 10};
    return r;
}

template <> TournamentInfo Full() {
    TournamentInfo r;
    r.title = "Copper Cup 3";
    r.type = "Online";
    r.logo = "logo_copper";
    r.day = 140;
    r.prizePool = 250000;
    r.indexerStart = 812;
    r.groups = std::vector<std::string>{"tournament12group0", "tournament12group1"};
    r.placements = std::vector<std::string>{"Glasswing", "null", "Nordlicht"};
    // Present but empty, which is not the same as never set; the test on absent texts and lists
    // relies on this difference.
    r.quarterFinals = std::vector<std::string>{};
    r.semiFinals = std::vector<std::string>{"tournament12semis0"};
    r.final = "tournament12final";
    r.state = 2;
    r.tier = 1;
    r.btype = 3;
    r.open = 4;
    r.majorPoints = 5;
    r.unlockEvent = -1;
    r.isCalled = true;
    r.isMajor = false;
    return r;
}

template <> TeamGroupInfo Full() {
    TeamGroupInfo r;
    r.teams = std::vector<std::string>{"A", "B", "C", "D"};
    r.matches = std::vector<std::string>{"m0", "m1", "m2", "m3", "m4", "m5"};
    r.points = std::vector<uint8_t>{6, 3, 9, 0};
    return r;
}

template <> MatchSettingInfo Full() {
    MatchSettingInfo r;
    r.team1 = "Glasswing";
    r.team2 = "Nordlicht";
    r.type = 2;
    r.winner = 8;
    r.day = 301;
    return r;
}

template <> MapResult Full() {
    MapResult r;
    // Gives 1, 4, 7 and so on up to 46, so no two of the 16 entries are equal and a shifted or
    // reordered summary shows.
    for (int i = 0; i < 16; ++i) r.result[i] = static_cast<uint8_t>(i * 3 + 1);
    return r;
}

template <> CareerInfo Full() {
    CareerInfo r;
    r.matchesPlayed = 412;
    r.matchesWon = 230;
    r.bestPlace = 3;
    r.titles = std::vector<int32_t>{1, 4, 6, 9};
    r.nicknames = std::vector<std::string>{"ace1", "bolt"};
    r.appearances = std::vector<int32_t>{300, 12};
    r.timeline = std::vector<int32_t>{160, 700, 900, 90, 600, 800, 38, 47, 131, 298};
    return r;
}

template <> Stat Full() {
    Stat r;
    r.nickname = "ace1";
    r.kast = 0.7142857f;
    r.rating = 1.23f;
    r.impact = -0.1f;
    // Numbers the 17 whole-number fields 100 to 116, with day first and damage last.
    int32_t v = 100;
    for (int32_t* f : {&r.day, &r.kills, &r.deaths, &r.assists, &r.entries, &r.rounds, &r.x1,
                       &r.x2, &r.x3, &r.x4, &r.x5, &r.v1, &r.v2, &r.v3, &r.v4, &r.v5,
                       &r.damage}) {
        *f = v++;
    }
    return r;
}

template <class T>
class RecordCodecRoundTrip : public testing::Test {};

using RecordTypes = testing::Types<AcademyInfo, PlayerInfo, TeamInfo, TournamentInfo,
                                   TeamGroupInfo, MatchSettingInfo, MapResult, Stat, CareerInfo>;
// Each type in the list needs its own Full: the general template is only declared, so a type
// without a specialisation compiles but does not link.
TYPED_TEST_SUITE(RecordCodecRoundTrip, RecordTypes);

// Decoding and encoding again gives the same bytes: every field came back in its place, and
// absent texts and lists stayed absent (an absent list encoded as empty would differ).
TYPED_TEST(RecordCodecRoundTrip, FullAndSparseRecordsComeBackUnchanged) {
    for (const TypeParam& record : {Full<TypeParam>(), Sparse<TypeParam>()}) {
        RecordBytes bytes = RecordCodec::Encode(record);
        Result<TypeParam> back = RecordCodec::Decode<TypeParam>(bytes);
        ASSERT_TRUE(back.Ok()) << back.error;
        EXPECT_EQ(RecordCodec::Encode(*back.value), bytes);
    }
}

// A cut file, an empty one, bytes that are not a record and a record of another type are
// reported, for every type.
TYPED_TEST(RecordCodecRoundTrip, DamagedAndForeignBytesAreReported) {
    RecordBytes good = RecordCodec::Encode(Full<TypeParam>());
    // The last entry is a sound record of another type. That is a MatchSettingInfo, except when
    // MatchSettingInfo itself is under test: its own record would decode, so a TeamInfo takes its
    // place.
    const std::vector<RecordBytes> bad = {
        RecordBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
        RecordBytes{},
        RecordBytes{0xff, 0x00, 0x13, 0x37},
        RecordCodec::Encode(int32_t{5}),
        std::is_same_v<TypeParam, MatchSettingInfo> ? RecordCodec::Encode(Full<TeamInfo>())
                                                    : RecordCodec::Encode(Full<MatchSettingInfo>()),
    };
    for (const RecordBytes& bytes : bad) {
        Result<TypeParam> back = RecordCodec::Decode<TypeParam>(bytes);
        EXPECT_FALSE(back.Ok());
        EXPECT_FALSE(back.error.empty());
    }
}

TEST(RecordCodec, AbsentTextsAndListsReadBackAbsentNotEmpty) {
    Result<PlayerInfo> player = RecordCodec::Decode<PlayerInfo>(RecordCodec::Encode(PlayerInfo{}));
    ASSERT_TRUE(player.Ok());
    EXPECT_FALSE(player.value->nickname.has_value());
    EXPECT_FALSE(player.value->stats.has_value());

    // After the two resets one record holds all three cases: groups and final absent,
    // quarterFinals present but empty, placements filled.
    TournamentInfo undrawn = Full<TournamentInfo>();
    undrawn.groups.reset();
    undrawn.final.reset();
    Result<TournamentInfo> t = RecordCodec::Decode<TournamentInfo>(RecordCodec::Encode(undrawn));
    ASSERT_TRUE(t.Ok());
    EXPECT_FALSE(t.value->groups.has_value());
    EXPECT_FALSE(t.value->final.has_value());
    ASSERT_TRUE(t.value->quarterFinals.has_value());
    EXPECT_TRUE(t.value->quarterFinals->empty());
    // "null" is ordinary text to the codec and must not come back as an absent value.
    EXPECT_EQ(t.value->placements->at(1), "null");
}

// A team record saved before the roster order was stored ends after the map levels: it loads
// with every value and without a roster order; one more field after the roster is refused.
TEST(RecordCodec, ATeamRecordWithoutTheRosterOrderStillLoads) {
    const TeamInfo team = Full<TeamInfo>();
    // Writes the fields by hand, because Encode gives the current form. The values carry no field
    // names, so the calls must keep the stored order; two swapped calls would load into each
    // other's fields. Name and version are the current ones, so the shorter form is told by where
    // the record ends and not by its version.
    const auto older = [&team](bool extra) {
        RecordWriter w(RecordType<TeamInfo>::kName, RecordType<TeamInfo>::kVersion);
        w.Text(team.teamName);
        w.Text(team.taskname);
        for (int32_t v : {team.money, team.currentTournament, team.jersey, team.sticker,
                          team.poster, team.taskmoney, team.tasksellJersey, team.tasksoldJersey,
                          team.tasksellPoster, team.tasksoldPoster, team.tasksellSticker,
                          team.tasksoldSticker}) {
            w.I32(v);
        }
        w.I16(team.points);
        w.I16(team.majorPoints);
        for (uint8_t v : {team.place3rd, team.place2nd, team.place1st, team.energy,
                          team.mapPoints, team.factory, team.playMatches, team.winMatches,
                          team.throwMatches, team.playedMatches, team.wonMatches,
                          team.thrownMatches}) {
            w.U8(v);
        }
        for (bool v : {team.entry, team.sniper, team.igl, team.lurk, team.support}) w.Bool(v);
        w.U8List(std::span<const uint8_t>(*team.maps));
        // Here the roster is followed by a single number, in the place where placeCounts, a list,
        // is stored, and decoding has to fail on it.
        if (extra) {
            w.TextList(std::span<const std::string>(*team.roster));
            w.U8(1);
        }
        return w.Finish();
    };
    Result<TeamInfo> back = RecordCodec::Decode<TeamInfo>(older(false));
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_FALSE(back.value->roster.has_value());
    TeamInfo expected = team;
    expected.roster.reset();
    // The hand-written record stops before both roster and placeCounts, so both must be absent
    // here or the byte comparison below would fail.
    expected.placeCounts.reset();
    EXPECT_EQ(RecordCodec::Encode(*back.value), RecordCodec::Encode(expected));
    EXPECT_FALSE(RecordCodec::Decode<TeamInfo>(older(true)).Ok());
}

// Records saved before the true trophy counts and the career's timeline were stored end one
// field earlier; they load with every other value and without the new one.
TEST(RecordCodec, RecordsWithoutTheirLastFieldStillLoad) {
    const TeamInfo team = Full<TeamInfo>();
    const CareerInfo career = Full<CareerInfo>();
    // The stored form is a CBOR array: dropping its last element and counting one element
    // less gives the record as the earlier version wrote it.
    const auto withoutLast = [](RecordBytes bytes, std::size_t lastSize) {
        bytes.resize(bytes.size() - lastSize);
        // CBOR keeps the length of an array of up to 23 elements in the first byte, as 0x80 plus
        // the count, so 0x89 becomes 0x88. From 24 to 255 elements the first byte is 0x98 and the
        // count follows it; the team record with its 36 fields takes this form. With the old count
        // left in place the decoder would expect an element that is gone.
        if (bytes[0] == 0x98) {
            --bytes[1];
        } else {
            --bytes[0];
        }
        return bytes;
    };
    TeamInfo noCounts = team;
    // Emptied and not reset, so that the last element has a known length to cut. It also sharpens
    // the check below: a record that was not shortened would give back an empty list, not an
    // absent one.
    noCounts.placeCounts = std::vector<int32_t>{};
    // An empty list is one byte (0x80) in CBOR.
    Result<TeamInfo> t = RecordCodec::Decode<TeamInfo>(withoutLast(RecordCodec::Encode(noCounts), 1));
    ASSERT_TRUE(t.Ok()) << t.error;
    EXPECT_FALSE(t.value->placeCounts.has_value());
    // The roster is now the last element, so cutting too many bytes would damage it first.
    EXPECT_EQ(t.value->roster, team.roster);
    EXPECT_EQ(t.value->place1st, team.place1st);

    CareerInfo noTimeline = career;
    noTimeline.timeline = std::vector<int32_t>{};
    Result<CareerInfo> c =
        RecordCodec::Decode<CareerInfo>(withoutLast(RecordCodec::Encode(noTimeline), 1));
    ASSERT_TRUE(c.Ok()) << c.error;
    EXPECT_FALSE(c.value->timeline.has_value());
    EXPECT_EQ(c.value->appearances, career.appearances);
}

// The wrong lengths, one on either side of 16, are written with RecordWriter because a MapResult
// cannot hold them. Name and version are right, which leaves the length as the only reason to
// refuse.
TEST(RecordCodec, MapSummaryMustHoldSixteenEntries) {
    for (std::size_t size : {15u, 17u}) {
        std::vector<uint8_t> entries(size, 1);
        RecordWriter w(RecordType<MapResult>::kName, RecordType<MapResult>::kVersion);
        w.U8List(std::span<const uint8_t>(entries));
        EXPECT_FALSE(RecordCodec::Decode<MapResult>(w.Finish()).Ok()) << size;
    }
}

// Compares with EXPECT_EQ and without a tolerance: -0.1f is already rounded when it is set, but
// that same float has to come back.
TEST(RecordCodec, StatisticsLineKeepsItsFractionsExactly) {
    Stat line = Full<Stat>();
    Result<Stat> back = RecordCodec::Decode<Stat>(RecordCodec::Encode(line));
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.value->nickname, "ace1");
    EXPECT_EQ(back.value->kast, line.kast);
    EXPECT_EQ(back.value->impact, line.impact);
    EXPECT_EQ(back.value->damage, line.damage);
}

}  // namespace
}  // namespace quillor
