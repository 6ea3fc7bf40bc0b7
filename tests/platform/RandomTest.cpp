/*
 * Tests two sources of random draws through the same Int and Real calls. The seeded source must
 * repeat its sequence from a seed or a saved state, stay within the bounds asked for and spread
 * its whole numbers evenly. The scripted source hands out queued values in order and tells an
 * error sink about a draw that does not match the script. Its tests queue the values first, then
 * draw, and look at the collected messages last.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "platform/ScriptedRandom.h"
#include "platform/SeededRandom.h"

namespace quillor {
namespace {

TEST(SeededRandom, OneSeedGivesOneSequence) {
    SeededRandom a(1234), b(1234), c(1235);
    // One unequal draw in the thousand is enough: neighbouring seeds may agree now and then, since
    // x has only 100 possible values.
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int32_t x = a.Int(0, 100);
        EXPECT_EQ(x, b.Int(0, 100));
        differs |= x != c.Int(0, 100);
        EXPECT_EQ(a.Real(-1.0f, 1.0f), b.Real(-1.0f, 1.0f));
        // The result is dropped, but the draw keeps c in step with a and b. Without it c would be
        // compared at another place in its sequence, and a difference would say nothing about the
        // seed.
        c.Real(-1.0f, 1.0f);
    }
    EXPECT_TRUE(differs);
}

// A source put back to a saved state draws on exactly as the one it was saved from; a text that
// is no saved state changes nothing.
TEST(SeededRandom, ASavedStateDrawsOnAsTheUnbrokenSource) {
    SeededRandom unbroken(77);
    for (int i = 0; i < 500; ++i) unbroken.Int(0, 1000);
    const std::string state = unbroken.SaveState();
    // Another seed on purpose, so that agreement with the unbroken source can come only from the
    // restored state.
    SeededRandom resumed(1);
    ASSERT_TRUE(resumed.RestoreState(state));
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(resumed.Int(-5, 5000), unbroken.Int(-5, 5000)) << "draw " << i;
        ASSERT_EQ(resumed.Real(0.0f, 1.0f), unbroken.Real(0.0f, 1.0f));
    }
    // Two sources of one seed: kept is offered each bad text and reference is left alone. If a
    // refused text had changed part of the state or used up a draw, their next draws would part.
    SeededRandom kept(3);
    SeededRandom reference(3);
    // Among the bad texts are a tag alone, a real state one character short and one too long, and
    // a field of the letter g, which is no hex digit.
    for (const std::string& bad : {std::string(), std::string("pcg32"), state.substr(0, state.size() - 1),
                                   state + "0", "pcg32 " + std::string(16, 'g') + " " + std::string(16, '1'),
                                   // an even increment is no generator of the family
                                   "pcg32 " + std::string(16, '1') + " " + std::string(16, '2')}) {
        EXPECT_FALSE(kept.RestoreState(bad)) << bad;
    }
    EXPECT_EQ(kept.Int(0, 1 << 30), reference.Int(0, 1 << 30));
    EXPECT_TRUE(ScriptedRandom([](const std::string&) {}).SaveState().empty());
}

// The raw sequence is part of the save format in spirit: a career replayed from a seed must
// not change with the compiler or the standard library, so the first outputs are pinned.
TEST(SeededRandom, RawSequenceIsPinned) {
    SeededRandom random(42);
    std::array<uint32_t, 4> first{};
    for (auto& v : first) v = random.Next();
    SeededRandom again(42);
    for (uint32_t v : first) EXPECT_EQ(v, again.Next());
    // The literal ties the sequence to other builds. The loop above compares two sources of the
    // same build, which would change together.
    EXPECT_EQ(first[0], 0x713066EAu) << std::hex << first[0];
}

TEST(SeededRandom, WholeNumbersStayInTheirHalfOpenRange) {
    struct Case {
        int32_t lo, hi;
    };
    // The edge widths matter here: {0, 1} and {-1000, -999} leave one possible value each, while
    // INT_MIN to INT_MAX spans 2^32 - 1 values, a width that does not fit in a signed 32-bit
    // number.
    const std::vector<Case> cases = {{0, 1}, {0, 2}, {0, 100}, {-7, 8}, {16, 21}, {INT_MIN, INT_MAX},
                                     {0, 65536}, {-1000, -999}};
    SeededRandom random(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = random.Int(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
        }
    }
}

TEST(SeededRandom, WholeNumbersAreUniformAndReachBothEnds) {
    SeededRandom random(99);
    std::array<int, 10> counts{};
    const int draws = 100000;
    // The draw is used directly as an index, so this relies on Int excluding its upper end: a 10
    // would fall outside the array.
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(random.Int(0, 10))];
    for (int count : counts) {
        // Each value is expected 10000 times and may stray by 5%, so counts from 9501 to 10499
        // pass. The fixed seed makes the outcome repeatable.
        EXPECT_GT(count, draws / 10 * 95 / 100);
        EXPECT_LT(count, draws / 10 * 105 / 100);
    }
}

TEST(SeededRandom, RealsStayInTheirClosedRange) {
    SeededRandom random(5);
    // Both start outside the range on the far side, so the first draw replaces them.
    float lowest = 2.0f, highest = -2.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Real(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // The last thousandth at either end is 1/2000 of the range, so about 100 of the 200000 draws
    // should land in each.
    EXPECT_LT(lowest, -0.999f);
    EXPECT_GT(highest, 0.999f);
    // Equal bounds are valid for a real, because both ends belong to the range.
    EXPECT_EQ(random.Real(3.5f, 3.5f), 3.5f);
}

// Collects the error messages of a scripted source. The sink holds a pointer to this object, so it
// must stay in place and outlive the source; the tests declare it first for that reason.
struct Reported {
    std::vector<std::string> messages;
    ScriptedRandom::ErrorSink Sink() {
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

TEST(ScriptedRandom, HandsOutTheScriptInOrder) {
    Reported reported;
    ScriptedRandom random(reported.Sink());
    // Whole numbers and reals share one queue, so the draws below must follow the script in kind
    // as well as in order.
    random.Ints({3, 0}).Reals({0.5f}).AddInt(-2);
    EXPECT_EQ(random.Int(0, 5), 3);
    EXPECT_EQ(random.Int(0, 1), 0);
    EXPECT_EQ(random.Real(0.0f, 1.0f), 0.5f);
    EXPECT_EQ(random.Int(-5, 0), -2);
    random.ExpectFinished();
    EXPECT_TRUE(reported.messages.empty());
}

TEST(ScriptedRandom, ReportsEveryMismatch) {
    struct Case {
        const char* what;
        void (*run)(ScriptedRandom&);
        const char* expected;
    };
    // Each case makes exactly one mistake. In the last, two values are queued and one is drawn,
    // which leaves one for ExpectFinished to report.
    const std::vector<Case> cases = {
        {"upper end is excluded", [](ScriptedRandom& r) { r.AddInt(100); r.Int(0, 100); }, "outside [0, 100)"},
        {"below the range", [](ScriptedRandom& r) { r.AddInt(-1); r.Int(0, 100); }, "outside [0, 100)"},
        {"real above the range", [](ScriptedRandom& r) { r.AddReal(1.5f); r.Real(0.0f, 1.0f); }, "outside [0, 1]"},
        {"extra draw", [](ScriptedRandom& r) { r.Int(0, 3); }, "beyond the script"},
        {"real where a whole number was scripted", [](ScriptedRandom& r) { r.AddInt(1); r.Real(0.0f, 2.0f); }, "scripted whole number"},
        {"draw never taken", [](ScriptedRandom& r) { r.Ints({1, 2}); r.Int(0, 5); r.ExpectFinished(); }, "1 scripted draw(s) never taken"},
    };
    for (const Case& c : cases) {
        Reported reported;
        ScriptedRandom random(reported.Sink());
        c.run(random);
        // One mistake must give one message, without follow-up reports. The assertion also guards
        // the access to messages[0] below.
        ASSERT_EQ(reported.messages.size(), 1u) << c.what;
        EXPECT_NE(reported.messages[0].find(c.expected), std::string::npos)
            << c.what << ": " << reported.messages[0];
    }
}

// Both ends of a real range may be scripted, unlike the upper end of a whole-number range.
TEST(ScriptedRandom, InclusiveBoundsOfRealsAreAccepted) {
    Reported reported;
    ScriptedRandom random(reported.Sink());
    random.Reals({0.0f, 1.0f});
    random.Real(0.0f, 1.0f);
    random.Real(0.0f, 1.0f);
    EXPECT_TRUE(reported.messages.empty());
}

}  // namespace
}  // namespace quillor
