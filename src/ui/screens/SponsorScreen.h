#pragma once
// The two sponsor screens: the offers ("sponsor"), three new contracts rolled each time the
// screen is shown, one of which the user signs after a confirmation; and the current contract
// ("sponsoroffer") with the progress made on its tasks.
//
// Objects, under sponsorUI, for offer i (0 to 2): sponsorName<i>, sponsorJerseys<i>,
// sponsorPosters<i>, sponsorStickers<i> (the targets as plain numbers), sponsorPlay<i>,
// sponsorMoney<i>, sponsorWin<i>, sponsorLose<i>, and the button sponsorChoose<i>
// (SponsorChoose:<i>). Under sponsorOfferUI: contractName, contractJerseys, contractPosters,
// contractStickers, contractPlay, contractMoney, contractWin, contractLose on contractCard; and
// contractEmptyCard, shown instead while the club has no contract.
//
// The offers screen has no way back to itself: it is opened by the monthly review only. The
// menu frame stays usable there, so a user may leave without signing and keep the old
// contract for another month (already paid, it brings nothing more).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "club/ClubOutcome.h"
#include "core/TaskSponsor.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class LabelTranslator;
class RandomSource;
class Screens;
class Team;

class SponsorScreen {
public:
    // Builds both screens' objects, registers the choose buttons' action and both drawers.
    // Every reference must outlive the screen; myTeam is read afresh at every use.
    SponsorScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                  LabelTranslator& labels, std::shared_ptr<Team>& myTeam, RandomSource& random);

    // The offers on the screen and the one the user picked.
    std::array<TaskSponsor, 3> ts;
    uint8_t sco = 0;

    // The offers screen: rolls three new offers from the career's stage and karma and shows
    // them.
    void SponsorUpdate();
    // The current contract screen.
    void SponsorOfferUpdate();

    // The user picked offer i: asks "Are you sure?". A yes signs it and leads to the main
    // menu; a no stays on the offers screen, whatever the no button says.
    void SponsorChoose(int i);
    // The question's pending action: signs offer sco on a yes (1), answers 202 on a no.
    ClubStatus SponsorChooseAlready(bool yes);

    static constexpr ClubStatus kDeclined = ClubStatus::kDeclined;

private:
    void Build(LabelTranslator& labels);
    void SetText(std::string_view name, std::string text);
    void MarkLosses(std::string_view name, int losses);
    // The four task labels, in the current language.
    static std::string PlayText(std::string value);
    static std::string MoneyLabel(int32_t money);
    static std::string WinText(std::string value);
    static std::string LoseText(std::string value);

    GameLayout& layout_;
    Screens& screens_;
    std::shared_ptr<Team>& myTeam_;
    RandomSource& random_;
};

}  // namespace quillor
