/*
 * Checks how a record name, a list of text and number parts, becomes a file name and is read back
 * from stored text. Different names must give different files even where their parts join alike or
 * differ only in case, and the files must use a small set of plain characters within a length
 * limit. Names short enough to be kept whole must also survive the trip through Text and FromText,
 * while text that no name produces is refused.
 */
#include "platform/RecordName.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillor {
namespace {

TEST(RecordName, PlainWordsAndNumbersStayReadable) {
    const struct {
        RecordName name;
        const char* file;
    } cases[] = {
        {{"index"}, "index.bin"},
        {{"tournament", 12, "group", 3, "match", 5}, "tournament.12.group.3.match.5.bin"},
        {{"matchres", 0}, "matchres.0.bin"},
        {{"academyInfo", "Free"}, "academy_49nfo._46ree.bin"},
        {{7, "ace", 1234}, "7.ace.1234.bin"},
        {{"n", -1}, "n.-1.bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.name.FileName(), c.file);
}

// Each pair joins to the same plain text (or differs only in case, or in being a text or a
// number), and must still get two files.
TEST(RecordName, NamesThatJoinAlikeGetDifferentFiles) {
    // The first pair both join to 0ace123 and the second both to 12x0. Other pairs check that the
    // text "12" is kept apart from the number 12, that a dot inside a text is no separator, and
    // that empty parts still count.
    const struct {
        RecordName a;
        RecordName b;
    } cases[] = {
        {{0, "ace1", 23}, {0, "ace12", 3}},
        {{1, "2x", 0}, {12, "x", 0}},
        {{"Ace"}, {"ace"}},
        {{"team", 12}, {"team", "12"}},
        {{"team", 12}, {"team12"}},
        {{"a.b"}, {"a", "b"}},
        {{"a_2eb"}, {"a.b"}},
        {{""}, {}},
        {{"", ""}, {""}},
        {{"_"}, {""}},
        {{"-1"}, {-1}},
        {{"player", 1, ""}, {"player", 1}},
    };
    for (const auto& c : cases) {
        EXPECT_NE(c.a.FileName(), c.b.FileName()) << c.a.FileName();
    }
    // The first two pairs are exactly the ambiguity of the plain join.
    EXPECT_EQ(cases[0].a.Joined(), cases[0].b.Joined());
    EXPECT_EQ(cases[1].a.Joined(), cases[1].b.Joined());
}

TEST(RecordName, HostileTextsGiveSafeDistinctFileNames) {
    // The explicit length 3 keeps the zero byte inside the text; without it both strings would end
    // at "a". The long texts share their opening and differ only near the end or in length, so a
    // shortened name must still depend on what was cut off.
    const std::vector<std::string> texts = {
        "..", ".", "../x", "a/b", "a\\b", std::string("a\0b", 3), std::string("a\0c", 3),
        "\x01\x1f\x7f", ".hidden", "con", "Ace", "ACE", "ace", "\xff\xfe", "name with space",
        std::string(10000, 'x'), std::string(10000, 'x') + "y", std::string(9999, 'x') + "y",
        std::string(10000, 'X'), std::string(RecordName::kMaxStem, 'a'),
        std::string(RecordName::kMaxStem + 1, 'a'),
    };
    // Shared by all texts and both shapes of name, so a clash between any two of them is caught,
    // not just between neighbours.
    std::set<std::string> files;
    for (const std::string& text : texts) {
        for (const RecordName& name : {RecordName{text}, RecordName{0, text, 3}}) {
            const std::string file = name.FileName();
            EXPECT_TRUE(files.insert(file).second) << "two names share " << file;
            // The limit covers the stem; the 4 is for ".bin".
            EXPECT_LE(file.size(), RecordName::kMaxStem + 4);
            EXPECT_NE(file.front(), '.');
            EXPECT_EQ(file.find(".."), std::string::npos) << file;
            for (char ch : file) {
                // Capitals are not allowed, so two files can't become one on a file system that
                // ignores case.
                bool allowed = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                               ch == '-' || ch == '.' || ch == '~';
                EXPECT_TRUE(allowed) << "byte " << int(static_cast<unsigned char>(ch)) << " in " << file;
            }
        }
    }
}

TEST(RecordName, LongNameKeepsAReadablePrefix) {
    RecordName name{"aplayer", std::string(500, 'q'), 3};
    const std::string file = name.FileName();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(file.rfind("aplayer.qqqq", 0), 0u) << file;
    // The tilde marks a name that was shortened.
    EXPECT_NE(file.find('~'), std::string::npos);
}

// Equality looks at the parts, however they were added. Joined puts nothing between them, so it
// can't tell names apart the way FileName does.
TEST(RecordName, BuiltPartByPartEqualsBuiltAtOnce) {
    RecordName name{"tournament", 4};
    name.Add("group").Add(1).Add("match").Add(2);
    EXPECT_EQ(name, (RecordName{"tournament", 4, "group", 1, "match", 2}));
    EXPECT_EQ(name.Joined(), "tournament4group1match2");
}

// A stored text reads back into its parts, whatever they hold; what no name gives (a cut
// name, an escape of a plain byte, a leading zero) reads back as nothing.
TEST(RecordName, StoredTextsReadBackIntoTheirParts) {
    // The text "12" must come back as a text and not as a number. The name without parts must come
    // back too, although an empty text is refused below.
    const std::vector<RecordName> names = {
        {"index"},
        {"tournament", 12, "group", 3, "match", 5},
        {0, "Ace1", 23},
        {49, "a.b", -7},
        {"aplayer", "Team Name/ü", 0},
        {"", ""},
        {"12"},
        {std::string("a\0b", 3)},
        {},
    };
    for (const RecordName& name : names) {
        const std::optional<RecordName> back = RecordName::FromText(name.Text());
        ASSERT_TRUE(back.has_value()) << name.Text();
        EXPECT_EQ(*back, name) << name.Text();
    }
    // A name has one stored form, so other spellings are refused: "a_61" escapes a plain a, "01"
    // and "+1" are not how a number is written, and "Team" has an unescaped capital.
    for (const char* text : {"", "team..1", ".team", "team.", "_4", "_41_", "a_61", "01", "-0", "+1",
                             "1a", "Team", "team.1~0123", "a b"}) {
        EXPECT_FALSE(RecordName::FromText(text).has_value()) << text;
    }
    // A name this long is stored shortened, so its parts can't be recovered.
    EXPECT_FALSE(RecordName::FromText(RecordName{std::string(500, 'x')}.Text()).has_value());
}

// This form is for people: capitals stay as they are, a newline shows as \x0a and a backslash is
// doubled, so an escape can't be mistaken for text.
TEST(RecordName, AReadableNameShowsTheTextsWithRawBytesEscaped) {
    EXPECT_EQ((RecordName{"tournament", 12, "group", 3}).Readable(), "tournament.12.group.3");
    EXPECT_EQ((RecordName{0, "Ace", 23}).Readable(), "0.Ace.23");
    EXPECT_EQ((RecordName{"aplayer", std::string("x\n\xff\\", 4), 1}).Readable(), "aplayer.x\\x0a\\xff\\\\.1");
}

}  // namespace
}  // namespace quillor
