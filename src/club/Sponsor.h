#pragma once
// Sponsor contracts: the offer generator, signing, and the monthly review of every club's
// contract. A contract pays its whole sum at signing and sets the month's tasks; the career's
// sponsor karma shapes the next offers (more money, larger tasks, fewer offers from the three
// shady sponsors whose contracts ask for lost matches).
//
// The contract itself is the TaskSponsor value every team holds; its completion is
// TaskSponsor::IsCompleted.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/TaskSponsor.h"

namespace quillor {

class RandomSource;
class Team;
class Teams;

class Sponsor {
public:
    // The sponsors by name; the last three are the shady ones.
    static constexpr std::array<std::string_view, 20> names = {
        "Panthera", "Hyper", "Gaudi",  "Bluebull", "Renoult", "FuelS", "Nisson",
        "Silverseries", "GazPRO", "Abibas", "OMAN", "TRITCH", "APOC", "ASOS",
        "Bonga", "PEPSO", "EXTM", "ScamBet", "ThrowBet", "Myway",
    };
    static constexpr int kOrdinaryCount = 17;
    static constexpr int kOfferCount = 3;

    // One new offer for a career stage (0 to 3; 4 is the best computer team's) and a karma.
    // Draws, in order: the shady roll (0 to 99), the money factor (0.8125 to 1.1875), the
    // sponsor's name. A higher karma brings more money and larger tasks; from karma 116 on no
    // shady offer comes.
    static TaskSponsor SignSponsor(RandomSource& random, uint8_t stage, uint8_t sponsorKarma);

    // The offers screen's three offers: for each, the karma plus a random 0 to 7 (drawn just
    // before that offer's own draws), brought into 0 to 255 by clamping: the career's karma
    // has no bounds, and a karma far below zero must not wrap round to a generous one.
    static uint8_t OfferKarma(int32_t sponsorKarma, int32_t extra);
    static std::array<TaskSponsor, kOfferCount> MakeOffers(RandomSource& random, int32_t stage,
                                                           int32_t sponsorKarma);

    // Signing: the club's contract becomes the offer with no progress, and its sum is paid at
    // once, whatever happens later.
    static void Sign(Team& team, const TaskSponsor& offer);

    // The monthly review. The user's contract: a completed one raises the karma by 5 and the
    // career experience by 25 000 x (stage + 1), any other lowers the karma by 5 (answers
    // whether it was completed). A computer team: a new contract at its ranking position's
    // stage with karma 50, paid at once.
    static bool ReviewUserContract(const Team& user);
    static void RenewComputerContract(Team& team, int position, RandomSource& random);
    // The stage a computer team's sponsors see: (80 - position) x 0.05, whole part; 4 for the
    // best team, 0 for any position from 61 on (also beyond 100, where the formula would go
    // below zero).
    static uint8_t SponsorStage(int position);
    // Every real team in ranking order. beforeRenewal, when given, runs on each computer team
    // just before its new contract (the day advance puts the roster shake-up there, so the
    // draws keep their order).
    static void MonthlyReview(Teams& teams, const Team& user, RandomSource& random,
                              const std::function<void(Team&)>& beforeRenewal = {});
};

}  // namespace quillor
