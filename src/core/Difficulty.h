#pragma once
// The career's difficulty, chosen when a career starts and stored with it. "Normal" is the
// game's own balance. "Hard" and "Elite" keep the opening months as they are (career stages 0
// and 1 play exactly as on Normal) and from stage 2 on answer what a trained club does to
// Normal later on:
// - the computer side of the user's matches adds to the adaptive difficulty a figure that
//   grows with the user's career stage and with the strength of the user's line-up, so a
//   trained club of strong players still meets a match;
// - the daily experience counts the merchandise the club bought between days against the
//   day's money, so stock bought between days and sold during the day earns only its profit.
// The level lives in CareerState::difficulty; these functions read it there.

#include <cstdint>
#include <optional>
#include <string>

namespace quillor {

class Team;

enum class Difficulty : uint8_t { Normal = 0, Hard = 1, Elite = 2 };

class DifficultyRules {
public:
    static constexpr int32_t kLevels = 3;

    // The level of the running career, and setting it (a new career, a loaded one).
    static Difficulty Current();
    static void Set(Difficulty level);

    // Names: the stored and command-line word ("normal", "hard", "elite"), and the word for a
    // person in the three interface languages ("Normal", "Hard", "Elite" in English).
    static const char* Word(Difficulty level);
    static std::optional<Difficulty> FromWord(const std::string& word);

    // What the computer side of the user's match brings against the user's condition: the
    // adaptive difficulty on Normal; on Hard and Elite that plus the stage and strength part.
    static int32_t ComputerFigure(int32_t adaptive, const Team& user);
    // The part Hard and Elite add for a career at `stage` whose line-up has the mean strength
    // `lineupStrength` (0 on Normal, and 0 at stages 0 and 1 whatever the line-up).
    static int32_t ExtraFigure(Difficulty level, int32_t stage, int32_t lineupStrength);
    // The mean strength of the first five players (of all when fewer), 0 for an empty roster.
    static int32_t LineupStrength(const Team& team);

    // Whether the stock bought between days counts against the day's experience for a career
    // at `stage` (at the day's start): on Hard and Elite from stage 2 on, never on Normal.
    static bool StockCounts(int32_t stage);
    // Merchandise the user's club bought between two days, by its cost; the next day's
    // experience takes it back from the day's gain on Hard and Elite, then forgets it.
    static void StockBought(int32_t cost);
    // The cost counted so far, and taking it for a day's experience (which clears it).
    static int64_t StockBoughtSoFar();
    static int64_t TakeStockBought();
};

}  // namespace quillor
