#pragma once
// What the career's day asks of the screens: the controller implements it, tests may replace
// it. The day's rules (CareerDay) say what happens; the host shows it.

#include <string>

namespace quillor {

class Match;

class DayHost {
public:
    virtual ~DayHost() = default;

    // The main menu's next-match line and date, after the day counter went up.
    virtual void RefreshDayLabels() = 0;
    // A short message over the screens, and taking it away.
    virtual void ShowDayMessage(const std::string& text) = 0;
    virtual void HideDayMessage() = 0;
    // Opens a screen by its name ("sponsor", "teamchoice", "careerend").
    virtual void OpenScreen(const std::string& name) = 0;
    // The user's veto of `match`, on the veto screen; the screens play the match.
    virtual void StartUserVeto(Match& match) = 0;
    // The results screen of a finished match, and whether it is still open.
    virtual void ShowMatchResults(const Match& match) = 0;
    virtual bool MatchResultsOpen() const = 0;
    // The match is about to be discarded: the screens showing it let go.
    virtual void ForgetMatch(const Match& match) = 0;
    // True while the day is finished without screens (the app closing in the middle of it).
    virtual bool FinishingDay() const = 0;
    // The day is over: the autosave waits for its screens to close.
    virtual void DayEnded() = 0;
};

}  // namespace quillor
