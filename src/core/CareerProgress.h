#pragma once
// Career experience and the career stage it earns, and what the stage unlocks. Experience
// grows by the money the user's club makes each day (plus a flat 1000) and by completed
// sponsor contracts; the stage (0 to 3) follows from it at the end of every day. A change of
// stage, up or down, is reported so that the caller can open the team choice.
//
// The values live in CareerState (`stage`, `stagexp`); these functions read and change them
// there and never touch the screens.

#include <cstdint>

namespace quillor {

class CareerProgress {
public:
    // Experience thresholds of stages 1, 2 and 3.
    static constexpr int32_t kStage1 = 500000;
    static constexpr int32_t kStage2 = 2000000;
    static constexpr int32_t kStage3 = 8000000;
    // The flat daily part of the experience: a day without profit or loss still counts.
    static constexpr int32_t kDailyExperience = 1000;
    // Experience of a completed sponsor contract, per stage step.
    static constexpr int32_t kSponsorExperience = 25000;

    // What one evaluation did to the stage.
    struct StageChange {
        int32_t before = 0;
        int32_t after = 0;
        bool Changed() const { return before != after; }
    };

    // The stage a given experience gives, starting from `current`: the highest threshold
    // reached, or `current` below the first one. Stage 0 is only the starting stage; once
    // left it never returns, and a high stage stays where it is when experience falls below
    // 500 000.
    static int32_t StageFor(int32_t stagexp, int32_t current);

    // End of a day: experience grows by the day's money change (money now minus money at the
    // start of the day) plus 1000, then the stage is evaluated. A day that lost more than
    // 1000 lowers the experience. The 32-bit experience wraps like the stored value. On Hard
    // and Elite the merchandise bought between days (DifficultyRules::StockBought) is taken
    // off the gain; on every level the count of it starts again.
    static StageChange AddDailyExperience(int32_t moneyAtStart, int32_t moneyNow);

    // First day of a month with the user's sponsor contract completed: 25 000 per stage step
    // (the stage is evaluated again with the next daily experience).
    static void AddSponsorExperience();

    // What the stage unlocks, at the current stage. (The stage also picks the ranking
    // quarter of the team choice's offers and shows its stay button; the team-choice screen
    // applies that itself.)
    // Academy upgrades while the level is under 7 × stage + 4, factory upgrades while it is
    // under 3 × stage + 1 (none at stage 0).
    static bool AcademyCanGrow(int32_t academyLevel);
    static bool FactoryCanGrow(int32_t factoryLevel);
    // A purchase (transfer or league signing) may cost at most (stage + 1) × 0.25 of the
    // club's money, in single precision; the allowance compares the whole price with the
    // limit cut to a whole number, so a price above 2^24 is not rounded into the limit.
    static float PurchaseLimit(int32_t money);
    static bool PurchaseAllowed(int32_t cost, int32_t money);
};

}  // namespace quillor
