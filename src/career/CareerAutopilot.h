#pragma once
// Plays a career as a sensible user would, through the same screens and actions a player uses:
// takes a team at the start (a named one, or the best-ranked of the offers), skips the
// tutorial, registers for the first open event that takes it, trains with the energy it has, vetoes its own matches through the veto screen and
// skips them, leaves every results screen, signs the ordinary sponsor offer with the most money
// and, after a stage change, takes the best-ranked offer. The headless career simulator and the
// long soak tests drive a career with it, on a manual clock as fast as the machine allows.
//
// The thoughtful strategy plays as a careful player would, to measure the game's balance
// against one (docs/autopilot.md): a veto that looks ahead at the computer's answers, training
// form first and then the best map below its top level, weekly upgrades of the line-up from
// the market and the league (the weakest bench players sold to make room), registration for
// the best tier open, merchandise restocked every day and the richest sponsor offer whose
// targets the club can reach.

#include <cstdint>
#include <optional>
#include <string>

#include "career/Manager.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {

class CareerAutopilot {
public:
    enum class Strategy : uint8_t { Plain, Thoughtful };

    CareerAutopilot(Manager& manager, HeadlessDriver& driver, Strategy strategy = Strategy::Plain);

    // The strategies' words on the command line: "autopilot" (plain), "thoughtful".
    static const char* Word(Strategy strategy);
    static std::optional<Strategy> FromWord(const std::string& word);

    // Runs the start-up and, for a new career, leaves the welcome and takes a team (`teamName`
    // when it is one of the offers or any real team, else the best-ranked offer). A loaded
    // career leaves the welcome for the main menu. False when the game got stuck.
    bool Begin(const std::optional<std::string>& teamName);

    // One day: training, then the next-day button, answering everything the day asks. False
    // when the day did not end within its frame budget, or when the calendar is over and no
    // day advances any more (see Manager::CalendarOver).
    bool PlayDay();

    // One look at the screens between frames, as PlayDay takes after every frame: steps
    // through the tutorial, leaves a results screen, signs a sponsor, takes a team offer and,
    // when `ownVeto`, vetoes the user's match and skips it. The screenshot tour answers its
    // days this way and stops at the veto (`ownVeto` false leaves it to the tour).
    void Answer(bool ownVeto = true);

    // Matches of the user's team the autopilot played.
    int32_t MatchesPlayed() const { return matchesPlayed_; }
    // What went wrong last, for the tool's message.
    const std::string& Problem() const { return problem_; }

private:
    void Register();
    void Train();
    void ChooseSponsor();
    void ChooseBestOffer();
    bool Settle(int frameBudget);

    // The thoughtful strategy's steps.
    void VetoAhead();
    void RegisterBestTier();
    void TrainThoughtfully();
    void Restock();
    void Upgrade();
    bool SellWeakestBench();
    void StrongestFirst();
    int ReachableSponsor() const;
    static uint8_t TierWithin(int place);

    Manager& m_;
    HeadlessDriver& driver_;
    Strategy strategy_;
    std::optional<std::string> wantedTeam_;
    // Whether the veto on the board has been counted. Told apart by this rather than by the
    // match's address: the next match may well be made where the last one was.
    bool vetoCounted_ = false;
    int32_t matchesPlayed_ = 0;
    std::string problem_;
};

}  // namespace quillor
