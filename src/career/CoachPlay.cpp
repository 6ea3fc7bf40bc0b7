#include "career/CoachPlay.h"

#include "career/Manager.h"
#include "match/CoachVeto.h"

namespace quillor {

CoachPlay::CoachPlay(Manager& manager) : m_(manager) {}

CoachPlay::~CoachPlay() { m_.platform.scheduler.StopAll(this); }

void CoachPlay::VetoOpened(Match& match) {
    if (m_.pace.VetoSetting() != PaceSettings::Veto::Coach || m_.vetoScreen.match != &match) return;
    if (m_.pace.AutoAnswer() == 1) {
        TakeTurns();
        return;
    }
    m_.platform.scheduler.StopAll(this);
    m_.platform.scheduler.Start(this, OnTheBoard(this, &match));
}

// The board comes in once the veto screen is up, then the coach fills it; a veto that is
// taken away meanwhile (the day finished on quitting) is left alone.
Routine CoachPlay::OnTheBoard(CoachPlay* self, const Match* vetoed) {
    Manager& m = self->m_;
    auto opening = [&m, vetoed] {
        return m.vetoScreen.match == vetoed &&
               (m.screens.transition || m.screens.currentMenu != "pickban");
    };
    co_await WaitWhile(opening);
    if (m.vetoScreen.match != vetoed) co_return;
    m.vetoScreen.PBPlayersToMaps();
    auto sliding = [&m, vetoed] { return m.vetoScreen.match == vetoed && m.screens.transition; };
    co_await WaitWhile(sliding);
    if (m.vetoScreen.match != vetoed) co_return;
    self->TakeTurns();
}

// The line under the board says whether the user's turn is a pick; each turn the coach takes
// is answered by the computer at once.
void CoachPlay::TakeTurns() {
    VetoScreen& veto = m_.vetoScreen;
    for (int turn = 0; turn < 3 && veto.match != nullptr && veto.banCounter < 6; ++turn) {
        Match& match = *veto.match;
        const bool userIsFirst = match.playerTeam != 2;
        const Team& ours = userIsFirst ? *match.team1 : *match.team2;
        const Team& theirs = userIsFirst ? *match.team2 : *match.team1;
        const CoachVeto::Taken taken = [&veto](int map) { return veto.Taken(map); };
        const LayoutObject* pickLine = m_.platform.layout.Get(m_.layout["pbNextPick"]);
        const bool pick = pickLine != nullptr && pickLine->ActiveSelf();
        const int map = pick ? CoachVeto::Pick(ours, taken) : CoachVeto::Ban(theirs, taken);
        if (map < 0) return;
        veto.ChooseMap(map);
    }
}

}  // namespace quillor
