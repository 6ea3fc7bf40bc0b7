/*
 * Draws up sponsor contracts, puts them on teams and settles them once a month. SignSponsor makes
 * a single offer from the shared random source; MakeOffers calls it for the user's choice and
 * RenewComputerContract for the other clubs, and both kinds of contract take effect through Sign.
 * MonthlyReview walks the ranking and sends each club down one of two paths. The user's result
 * moves the career karma, which the caller passes back in for later offers.
 */
#include "club/Sponsor.h"

#include <algorithm>
#include <string>

#include "core/CareerProgress.h"
#include "core/CareerState.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

// The base money factor by stage; any stage above 3 gets none.
int32_t BaseMoney(uint8_t stage) {
    constexpr int32_t kBase[] = {5000, 20000, 60000, 150000};
    return stage < 4 ? kBase[stage] : 0;
}

// The whole part of a single-precision value.
int32_t Whole(float value) { return static_cast<int32_t>(value); }

}  // namespace

// ---- Offers ----

// Single-precision arithmetic throughout, evaluated left to right as written, so the figures
// come out the same on every machine.
TaskSponsor Sponsor::SignSponsor(RandomSource& random, uint8_t stage, uint8_t sponsorKarma) {
    const int32_t k = sponsorKarma;
    const int32_t roll = random.Int(0, 100);
    // With karma 50 the threshold is 12 + 71 = 83, so rolls 83 to 99 are shady, 17 in 100; karma 0
    // gives 29 in 100.
    const bool shady = roll >= Whole(static_cast<float>(k) * 0.25f) + 71;
    const float u = random.Real(0.8125f, 1.1875f);
    // Stage 1 with karma 50 centres on 20 000 x 50 x 0.01 = 10 000, which the factor spreads from
    // 8 125 to 11 875.
    const int32_t base = Whole(u * (static_cast<float>(BaseMoney(stage) * k) * 0.01f));
    const int32_t next = stage + 1;

    TaskSponsor offer;
    if (shady) {
        offer.name = std::string(names[static_cast<std::size_t>(random.Int(kOrdinaryCount, 20))]);
        // The extra sum ignores karma: 10 000 at stage 0, 160 000 at stage 3.
        offer.money = base + next * next * 10000;
        offer.playMatches = static_cast<uint8_t>(Whole(static_cast<float>(k) * 0.125f + 3));
        offer.winMatches = static_cast<uint8_t>(Whole(static_cast<float>(k) * 0.083f + 2));
        offer.throwMatches = static_cast<uint8_t>(4 - stage);
    } else {
        offer.name = std::string(names[static_cast<std::size_t>(random.Int(0, kOrdinaryCount))]);
        offer.money = base;
        offer.playMatches = static_cast<uint8_t>(Whole(static_cast<float>(k) * 0.083f + 3));
        offer.winMatches = static_cast<uint8_t>(Whole(static_cast<float>(k) * 0.0625f + 2));
        offer.throwMatches = 0;
    }
    const auto stageFactor = static_cast<float>(next);
    // Sales tasks grow with both stage and karma: stage 0 with karma 50 asks for 187 jerseys, 2
    // 992 stickers and 748 posters.
    offer.sellJerseys = Whole(stageFactor * 3.74f * static_cast<float>(k));
    offer.sellStickers = Whole(stageFactor * 59.84f * static_cast<float>(k));
    offer.sellPosters = Whole(stageFactor * 14.96f * static_cast<float>(k));
    return offer;
}

uint8_t Sponsor::OfferKarma(int32_t sponsorKarma, int32_t extra) {
    // The sum is taken in 64 bits so it cannot overflow before the clamp. Karma -20 plus 3 becomes
    // 0, where a plain cast would give 239.
    const int64_t karma = static_cast<int64_t>(sponsorKarma) + extra;
    return static_cast<uint8_t>(std::clamp<int64_t>(karma, 0, 255));
}

std::array<TaskSponsor, Sponsor::kOfferCount> Sponsor::MakeOffers(RandomSource& random,
                                                                  int32_t stage,
                                                                  int32_t sponsorKarma) {
    const auto stageByte = static_cast<uint8_t>(std::clamp(stage, 0, 255));
    std::array<TaskSponsor, kOfferCount> offers;
    for (TaskSponsor& offer : offers) {
        const uint8_t karma = OfferKarma(sponsorKarma, random.Int(0, 8));
        offer = SignSponsor(random, stageByte, karma);
    }
    return offers;
}

// ---- Signing ----

void Sponsor::Sign(Team& team, const TaskSponsor& offer) {
    // Building a new value from the terms alone drops any progress the passed offer carries.
    team.taskSponsor = TaskSponsor(offer.name, offer.money, offer.playMatches, offer.winMatches,
                                   offer.throwMatches, offer.sellJerseys, offer.sellStickers,
                                   offer.sellPosters);
    team.Credit(offer.money);
}

// ---- The monthly review ----

bool Sponsor::ReviewUserContract(const Team& user) {
    const bool completed = user.taskSponsor.IsCompleted();
    if (completed) {
        CareerState::sponsorKarma += 5;
        CareerProgress::AddSponsorExperience();
    } else {
        CareerState::sponsorKarma -= 5;
    }
    return completed;
}

uint8_t Sponsor::SponsorStage(int position) {
    // Position 0 gives 4, positions 1 to 20 give 3, and position 21 (2.95) gives 2.
    const int32_t stage = Whole(static_cast<float>(80 - position) * 0.05f);
    return static_cast<uint8_t>(std::clamp(stage, 0, 4));
}

void Sponsor::RenewComputerContract(Team& team, int position, RandomSource& random) {
    Sign(team, SignSponsor(random, SponsorStage(position), 50));
}

void Sponsor::MonthlyReview(Teams& teams, const Team& user, RandomSource& random,
                            const std::function<void(Team&)>& beforeRenewal) {
    // The last ranking place is left out. The user's club is recognised by name and gets no new
    // contract here.
    for (int position = 0; position + 1 < teams.RankingSize(); ++position) {
        const std::shared_ptr<Team> team = teams.GetTeamPlacement(position);
        if (team->teamName == user.teamName) {
            ReviewUserContract(user);
            continue;
        }
        if (beforeRenewal) beforeRenewal(*team);
        RenewComputerContract(*team, position, random);
    }
}

}  // namespace quillor
