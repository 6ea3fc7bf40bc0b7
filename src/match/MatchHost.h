#pragma once
// What a match asks of the rest of the game when it ends, and what it shows while it is
// watched. The controller implements MatchHost; the match screen implements MatchView. Tests
// replace both. A skipped match calls nothing of MatchView but ResetKillFeed.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace quillor {

class Match;
class Team;

// The result of a match as the tournament receives it.
struct MatchOutcome {
    int32_t day = 0;
    // 1-5: team1 won, the number being the maps played; 6-10: team2 won, maps = code - 5.
    uint8_t winner = 0;
    std::vector<uint8_t> maproundst1;
    std::vector<uint8_t> maproundst2;
    std::vector<uint8_t> pickbans;
    const Team* team1 = nullptr;
    const Team* team2 = nullptr;
    MatchType type = MatchType::BO1;
};

class MatchHost {
public:
    virtual ~MatchHost() = default;

    // The user's team won (true) or lost (false) a match.
    virtual void AdaptiveDifficultyChange(bool win) = 0;
    // Hands the result to the tournament at calendar position `tournament`.
    virtual void SendResult(int32_t tournament, const MatchOutcome& outcome) = 0;
    // The title of the tournament at calendar position `tournament` (for the headline).
    virtual std::string TournamentTitle(int32_t tournament) const = 0;
    // A headline about the match: builds its text and puts it at the top of the news feed.
    virtual void PublishHeadline(const std::string& winner, const std::string& loser,
                                 const std::string& tournamentTitle, const std::string& nickname) = 0;
};

class MatchView {
public:
    virtual ~MatchView() = default;

    virtual void SwitchMap(int map) = 0;
    virtual void ResetKillFeed() = 0;
    virtual void KillFeed(const std::string& killer, Weapon weapon, const std::string& victim) = 0;
    virtual void AppearFrag(uint8_t currentMap, uint8_t deadSide, uint8_t site, uint8_t entring) = 0;
    virtual void RefreshInterface(const Match& match) = 0;
};

}  // namespace quillor
