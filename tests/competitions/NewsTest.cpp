// Headlines about played matches: which kind each draw gives, the verbs, and the quotes.

#include "competitions/News.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScriptedDraws.h"
#include "ui/text/TranslateObject.h"

namespace quillor {
namespace {

struct HeadlineCase {
    // Value of the first draw. Draws 0 to 14 name the event, 15 to 49 leave it out, and from 50 on
    // no verb is drawn.
    int kind;
    int verb;  // -1: no verb drawn
    const char* headline;
};

// The order of the draws matters: the kind comes first and the verb, where there is one, second.
// Northwind is the winner and Copper Owls the loser in the headlines, and the double space in the
// event name must come through unchanged.
std::string Headline(int kind, int verb) {
    test::ScriptedDraws draws;
    draws->AddInt(kind);
    if (verb >= 0) draws->AddInt(verb);
    return News::GenerateNewsTitle(*draws, "Northwind", "Copper Owls", "Frost Cup  Season 2",
                                   "vexa", true);
}

TEST(News, EachDrawGivesItsKindOfHeadline) {
    // Where a kind spans several draws, the rows try both ends where they can, such as 0 and 14 or
    // 15 and 49, so a shifted boundary shows up.
    const HeadlineCase cases[] = {
        {0, 0, "Northwind edge out Copper Owls in Frost Cup  Season 2"},
        {14, 8, "Northwind eliminate Copper Owls in Frost Cup  Season 2"},
        {15, 2, "Northwind demolish Copper Owls"},
        {49, 5, "Northwind beat Copper Owls"},
        {50, -1, "vexa leads Northwind to win"},
        {54, -1, "vexa leads Northwind to win"},
        {55, -1, "vexa smashes Copper Owls"},
        {60, -1, "vexa and co. outclasses Copper Owls"},
        {65, -1, "vexa shows a masterclass against Copper Owls"},
        {70, -1, "Northwind with power of vexa beat Copper Owls"},
        {75, -1, "vexa: \"We are feeling confident\""},
        {80, -1, "Northwind: \"We want to show everyone that we are the best\""},
        {85, -1, "vexa: \"I am hungry for trophies\""},
        {90, -1, "Copper Owls: \"We were playing too passively\""},
        {99, -1, "Copper Owls: \"We weren't playing our game\""},
    };
    for (const HeadlineCase& c : cases) {
        EXPECT_EQ(Headline(c.kind, c.verb), c.headline) << "draw " << c.kind;
    }
}

TEST(News, VerbsComeInTheirOrder) {
    const char* verbs[] = {"edge out", "move past", "demolish", "smash",    "stun",
                           "beat",     "take down", "defeat",   "eliminate"};
    // Kind 20 lies in the range without an event name, so the verb is the only thing that changes;
    // draw 2 gives "demolish".
    for (int v = 0; v < 9; ++v) {
        EXPECT_EQ(Headline(20, v), std::string("Northwind ") + verbs[v] + " Copper Owls");
    }
}

// Headlines are news-wire English in every interface language.
TEST(News, HeadlinesStayEnglishInEveryLanguage) {
    // Tries one quote and one headline with a drawn verb in each language, as the two are put
    // together differently.
    for (const Language language : {Language::English, Language::Russian, Language::German}) {
        TranslateObject::language = language;
        EXPECT_EQ(Headline(85, -1), "vexa: \"I am hungry for trophies\"");
        EXPECT_EQ(Headline(30, 7), "Northwind defeat Copper Owls");
    }
    // The language is static and outlives this test, so it is put back for those that run later.
    // The checks above do not stop on failure, so this line is still reached.
    TranslateObject::language = Language::English;
}

}  // namespace
}  // namespace quillor
