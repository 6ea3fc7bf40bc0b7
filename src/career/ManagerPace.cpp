// The controller's part in the pace the player sets: the buttons and settings are wired to
// their actions, the coach takes over the user's veto where the settings say so, the setting
// answers the watch-or-skip question, and the back action stops "Continue".

#include "career/Manager.h"

namespace quillor {

void Manager::WirePace() {
    pace.RegisterActions(actions);
    matchControls.RegisterActions(actions);
    continueButton.RegisterActions(actions);
    continueButton.start = [this] { continuePlay.Start(); };
    continueButton.stop = [this] { continuePlay.RequestStop(); };
    registrationOffer.continueDays = [this] { continuePlay.Start(); };
    registrationOffer.registered = [this] { dashboard.MainMenuUpdate(); };
    vetoScreen.autoAnswer = [this] { return pace.AutoAnswer(); };
    screens.beforeBack = [this] {
        if (!continuePlay.Running()) return false;
        continuePlay.RequestStop();
        return true;
    };
    // The coach looks at every veto the user's team opens.
    const std::function<void(Match&, uint8_t)> userMatch = dayAdvance.hooks.userMatch;
    dayAdvance.hooks.userMatch = [this, userMatch](Match& match, uint8_t side) {
        if (userMatch) userMatch(match, side);
        coachPlay.VetoOpened(match);
    };
    // Days continued through name none of their matches in a pop-up: they pass too quickly
    // to be read, and a message on top would take the tap that stops continuing.
    const std::function<void(const Match&, const Tournament&)> announce =
        dayAdvance.hooks.announceMatch;
    dayAdvance.hooks.announceMatch = [this, announce](const Match& match, const Tournament& event) {
        if (continuePlay.Running()) return;
        if (announce) announce(match, event);
    };
    // The rows of the settings follow a change of language at once, like the screen's own.
    const std::function<void()> languageChanged = settings.languageChanged;
    settings.languageChanged = [this, languageChanged] {
        if (languageChanged) languageChanged();
        pace.Refresh();
    };
}

}  // namespace quillor
