#pragma once
// The career values that the game's rules read everywhere. They are class-wide so that a rule
// can read `Manager::day` without knowing the controller; `Manager` inherits this base.

#include <cstdint>

namespace quillor {

struct CareerState {
    // Career progress, stored with the career.
    static inline int32_t day = 1;
    static inline int32_t stage = 0;
    static inline int32_t stagexp = 0;
    static inline int32_t sponsorKarma = 50;
    static inline int32_t influence = 25000;
    static inline int32_t tournamentList = 1;
    // Whether the career's club was chosen: a career saved on day 1 after the team choice
    // goes on to the main menu, one saved while the choice was open gets the choice again.
    static inline bool teamChosen = false;

    // Save slot appended to every stored key; always 1.
    static inline int32_t save = 1;

    // Strength of the computer side against the user's team; never stored.
    static inline int32_t adaptiveDifficulty = 200;
    // The career's difficulty (0 Normal, 1 Hard, 2 Elite; see DifficultyRules), and the cost
    // of the merchandise the user's club bought since the last day's experience (Hard and
    // Elite count it against the next day's gain); both stored with the career, so a quit
    // between two days keeps the count for the next one.
    static inline uint8_t difficulty = 0;
    static inline int32_t stockBought = 0;

    // Settings and flags of the running game.
    static inline uint8_t rateSetting = 1;
    static inline float frameTime = 0.015625f;
    static inline uint8_t skipResults = 1;
    static inline bool nextDay = false;
    static inline bool dontsaveprogress = false;

    // Puts every value back to its start-of-program value (a new process, or a test case).
    static void ResetCareerState() {
        day = 1;
        stage = 0;
        stagexp = 0;
        sponsorKarma = 50;
        influence = 25000;
        tournamentList = 1;
        teamChosen = false;
        save = 1;
        adaptiveDifficulty = 200;
        difficulty = 0;
        stockBought = 0;
        rateSetting = 1;
        frameTime = 0.015625f;
        skipResults = 1;
        nextDay = false;
        dontsaveprogress = false;
    }
};

}  // namespace quillor
