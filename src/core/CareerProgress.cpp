#include "core/CareerProgress.h"

#include "core/CareerState.h"
#include "core/Difficulty.h"

namespace quillor {

namespace {

// Adds in 64 bits and wraps to 32, as the stored 32-bit value does (a signed overflow
// would be undefined behaviour in C++).
int32_t WrappingAdd(int64_t a, int64_t b) { return static_cast<int32_t>(a + b); }

}  // namespace

int32_t CareerProgress::StageFor(int32_t stagexp, int32_t current) {
    if (stagexp >= kStage3) return 3;
    if (stagexp >= kStage2) return 2;
    if (stagexp >= kStage1) return 1;
    return current;
}

CareerProgress::StageChange CareerProgress::AddDailyExperience(int32_t moneyAtStart,
                                                               int32_t moneyNow) {
    StageChange change;
    change.before = CareerState::stage;
    int64_t gain = static_cast<int64_t>(moneyNow) - moneyAtStart + kDailyExperience;
    // Stock bought between days was paid before the day's money was taken; on Hard and
    // Elite, once the career is past its opening stages, it counts against the day, so a sale
    // earns only what it made.
    const int64_t stockBought = DifficultyRules::TakeStockBought();
    if (DifficultyRules::StockCounts(change.before)) gain -= stockBought;
    CareerState::stagexp = WrappingAdd(CareerState::stagexp, gain);
    CareerState::stage = StageFor(CareerState::stagexp, CareerState::stage);
    change.after = CareerState::stage;
    return change;
}

void CareerProgress::AddSponsorExperience() {
    const int64_t gain = static_cast<int64_t>(kSponsorExperience) * (CareerState::stage + 1);
    CareerState::stagexp = WrappingAdd(CareerState::stagexp, gain);
}

bool CareerProgress::AcademyCanGrow(int32_t academyLevel) {
    return academyLevel < 7 * CareerState::stage + 4;
}

bool CareerProgress::FactoryCanGrow(int32_t factoryLevel) {
    return factoryLevel < 3 * CareerState::stage + 1;
}

float CareerProgress::PurchaseLimit(int32_t money) {
    return static_cast<float>(CareerState::stage + 1) * 0.25f * static_cast<float>(money);
}

bool CareerProgress::PurchaseAllowed(int32_t cost, int32_t money) {
    // The limit reaches four times the largest money, beyond 32 bits.
    return static_cast<int64_t>(cost) <= static_cast<int64_t>(PurchaseLimit(money));
}

}  // namespace quillor
