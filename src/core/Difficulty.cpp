#include "core/Difficulty.h"

#include <algorithm>
#include <cstdint>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Team.h"

namespace quillor {

namespace {

// The Hard and Elite parts of the computer figure: so much per career stage above the first,
// and so much per point of line-up strength above 94. A club's condition tops out at 400
// (form, chemistry and psychology 100 each, a map at level 10), where the adaptive difficulty
// tops out too, so a trained club of strong players wins nearly every match on Normal; these
// parts put the computer beyond that once a club has grown. Measured with the balance lab
// (docs/difficulty.md).
struct ExtraRule {
    int32_t perStage;
    int32_t stageFrom;
    int32_t perStrength;
    int32_t strengthFrom;
};
constexpr ExtraRule kExtra[] = {
    {0, 0, 0, 0},      // Normal
    {35, 1, 6, 94},    // Hard: up to 70 + 30
    {60, 1, 10, 94},   // Elite: up to 120 + 50
};

// The stage from which Hard and Elite differ from Normal at all. Stages 0 and 1 are the
// opening months, spent at a small club and then at the better one the first stage change
// offers; they play exactly as on Normal (no computer part, whatever the line-up, and stock
// sold earns its whole price), so a harder level never makes the start harder. Counting the
// stock already at stage 0 put the first stage change, and with it the move to a better club,
// about twelve days later and cost two of the eight first titles the lab saw before day 180.
constexpr int32_t kRulesFromStage = 2;

const char* const kWords[] = {"normal", "hard", "elite"};

}  // namespace

Difficulty DifficultyRules::Current() {
    const uint8_t level = CareerState::difficulty;
    return level < kLevels ? static_cast<Difficulty>(level) : Difficulty::Normal;
}

void DifficultyRules::Set(Difficulty level) { CareerState::difficulty = static_cast<uint8_t>(level); }

const char* DifficultyRules::Word(Difficulty level) {
    const auto n = static_cast<std::size_t>(level);
    return n < std::size(kWords) ? kWords[n] : kWords[0];
}

std::optional<Difficulty> DifficultyRules::FromWord(const std::string& word) {
    for (int32_t n = 0; n < kLevels; ++n) {
        if (word == kWords[n]) return static_cast<Difficulty>(n);
    }
    return std::nullopt;
}

int32_t DifficultyRules::LineupStrength(const Team& team) {
    const std::size_t count = std::min<std::size_t>(team.players.size(), 5);
    if (count == 0) return 0;
    int32_t sum = 0;
    for (std::size_t p = 0; p < count; ++p) sum += team.players[p]->strength;
    return sum / static_cast<int32_t>(count);
}

int32_t DifficultyRules::ExtraFigure(Difficulty level, int32_t stage, int32_t lineupStrength) {
    if (stage < kRulesFromStage) return 0;
    const ExtraRule& rule = kExtra[static_cast<std::size_t>(level)];
    return rule.perStage * std::max(stage - rule.stageFrom, 0) +
           rule.perStrength * std::max(lineupStrength - rule.strengthFrom, 0);
}

int32_t DifficultyRules::ComputerFigure(int32_t adaptive, const Team& user) {
    const Difficulty level = Current();
    if (level == Difficulty::Normal) return adaptive;
    return adaptive + ExtraFigure(level, CareerState::stage, LineupStrength(user));
}

bool DifficultyRules::StockCounts(int32_t stage) {
    return Current() != Difficulty::Normal && stage >= kRulesFromStage;
}

// The count is stored in 32 bits; it stops at their top, far beyond any day's money.
void DifficultyRules::StockBought(int32_t cost) {
    if (cost <= 0) return;
    const int64_t sum = static_cast<int64_t>(CareerState::stockBought) + cost;
    CareerState::stockBought = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

int64_t DifficultyRules::StockBoughtSoFar() { return CareerState::stockBought; }

int64_t DifficultyRules::TakeStockBought() {
    const int64_t cost = CareerState::stockBought;
    CareerState::stockBought = 0;
    return cost;
}

}  // namespace quillor
