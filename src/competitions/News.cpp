/*
 * Turns one match result into one English headline. A first draw picks the sentence, and a second
 * draw happens only for the sentences that need a verb, so the number of draws taken from the
 * shared random source depends on the first result.
 */
#include "competitions/News.h"

#include <iterator>

#include "platform/RandomSource.h"

namespace quillor {

namespace {

// `who`: "<sentence>", the form of a quoted headline.
std::string Quote(const std::string& who, const char* sentence) {
    return who + ": \"" + sentence + "\"";
}

}  // namespace

std::string News::GenerateNewsTitle(RandomSource& random, const std::string& winner,
                                    const std::string& loser, const std::string& tournament,
                                    const std::string& bestPlayer, bool /*hasWon*/) {
    // The limits below are cumulative: 0-49 gives a verb headline, and each later step covers five
    // values, so 72 falls through to the masterclass sentence.
    const int32_t a = random.Int(0, 100);
    if (a < 50) {
        const auto verbCount = static_cast<int32_t>(std::size(kVerbs));
        const std::string verb = kVerbs[random.Int(0, verbCount)];
        std::string headline = winner + " " + verb + " " + loser;
        // The tournament is named for 0-14, which is 15 of the 50 verb cases.
        if (a < 15) headline += " in " + tournament;
        return headline;
    }
    if (a < 55) return bestPlayer + " leads " + winner + " to win";
    if (a < 60) return bestPlayer + " smashes " + loser;
    if (a < 65) return bestPlayer + " and co. outclasses " + loser;
    if (a < 70) return bestPlayer + " shows a masterclass against " + loser;
    if (a < 75) return winner + " with power of " + bestPlayer + " beat " + loser;
    if (a < 80) return Quote(bestPlayer, "We are feeling confident");
    if (a < 85) return Quote(winner, "We want to show everyone that we are the best");
    if (a < 90) return Quote(bestPlayer, "I am hungry for trophies");
    if (a < 95) return Quote(loser, "We were playing too passively");
    return Quote(loser, "We weren't playing our game");
}

}  // namespace quillor
