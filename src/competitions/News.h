#pragma once
// Headlines about played matches. After every tournament match one headline is made from the
// result: the winner beating the loser (with one of nine verbs, sometimes naming the
// tournament), the winner's best player leading the way, or a quote of a player or a team.
// Headlines are written in English whatever the interface language, as a news wire would.

#include <string>

namespace quillor {

class RandomSource;

class News {
public:
    // The verbs of "<winner> <verb> <loser>", in the order a draw picks them.
    static constexpr const char* kVerbs[] = {"edge out", "move past", "demolish",
                                             "smash",    "stun",      "beat",
                                             "take down", "defeat",   "eliminate"};

    // One headline. `bestPlayer` is a nickname from the winning team and hasWon says so; every
    // match reports its winner's best player, so the text does not depend on it. Draws a whole
    // number 0-99 for the kind of headline, and a second one 0-8 for the verb when the headline
    // has one. The tournament title is used as it is, spaces included.
    static std::string GenerateNewsTitle(RandomSource& random, const std::string& winner,
                                         const std::string& loser, const std::string& tournament,
                                         const std::string& bestPlayer, bool hasWon);
};

}  // namespace quillor
