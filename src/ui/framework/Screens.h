#pragma once
// One screen at a time, pop-ups above it, and the animations between them. A screen is a
// panel of the layout named by a short string ("menu", "team", "pickban", ...); switching
// flies the old panel's pieces apart, hides every screen panel, lets the screen's drawer fill
// it from the game state and shows it. Above any screen open the message, the yes/no question,
// the academy form and the description panel, scaled open and closed.
//
// Every animation steps once per `frameTime` with a step size that follows `rateSetting`, so
// it takes about 0.25 s at every frame rate. `transition` is the one lock: the screen leave,
// the pop-ups and the page turn take it; a switch waits for it frame by frame, a pop-up looks
// again every 0.125 s, the page turn and the leave animation give up when it is held.
//
// The controller owns one Screens and forwards its own members of these names here. The
// layout, the scheduler and the advertisement manager must outlive it; destroying it stops
// its routines.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/LayoutTree.h"
#include "platform/Scheduler.h"

namespace quillor {

class ActionRouter;
class AdManager;
class GameLayout;

class Screens {
public:
    // A yes/no question with what its answer does. The answer runs onAnswer (true for yes;
    // its status is ignored) and, where the button leads on, switches to `next`; an empty
    // `next` stays where it is. A yes may be followed by an advertisement; `stayOnNo` keeps
    // the screen on a no whatever the button says; a question that `mustAnswer` has no close
    // icon and outlasts the back action. The buttons say "Yes" and "No" unless it names its
    // own answers.
    struct Question {
        std::string text{};
        std::function<uint8_t(bool)> onAnswer{};
        std::string next{};
        bool advertAfterYes = false;
        bool stayOnNo = false;
        bool mustAnswer = false;
        std::string yesCaption{};
        std::string noCaption{};
    };


    // What the screens build and keep handles to: the canvas's menu background, the screen
    // panels in the screen table's order, the menu frame and the pop-ups.
    struct Parts {
        LayoutHandle background;
        std::vector<LayoutHandle> panels;
        LayoutHandle frame;
        LayoutHandle message;
        LayoutHandle messageText;
        LayoutHandle question;
        LayoutHandle questionText;
        LayoutHandle yesCaption;
        LayoutHandle noCaption;
        LayoutHandle questionClose;
        LayoutHandle academyForm;
        LayoutHandle status;
    };
    // The main menu's two-page strip and its page markers, built by the dashboard and turned
    // here (the page turn holds the screens' lock).
    struct MenuPages {
        LayoutHandle strip;
        LayoutHandle firstMarker;
        LayoutHandle secondMarker;
    };

    // Takes the parts kept by the builders (BuildGameScreens).
    Screens(GameLayout& layout, Scheduler& scheduler, AdManager& ads);
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // The state of the screens, read by the controller. A question sets popupQuest,
    // changeQuest, dontSwitchMenuDemand and answerRequired when it is asked (Ask), and they
    // stay until the next one.
    std::string currentMenu;             // the screen shown or being switched to
    LayoutHandle currentMenuObject;      // its main panel, flown apart on the next switch
    bool transition = false;             // held while a lock-taking animation runs
    std::function<uint8_t(bool)> popupQuest;  // the question's pending action; gets the answer
    std::string changeQuest;             // the screen the question's answer leads to
    bool showAddAgree = false;           // show an advertisement after a yes
    bool dontSwitchMenuDemand = false;   // a no keeps the current screen, for one question
    // The next question must be answered: it shows no close icon and the back action leaves it
    // open (the game waits for its answer, as after the veto). Taken up by ShowPopUpAsk.
    bool answerRequired = false;
    bool shouldExitMM = false;           // asks the background drift to start afresh
    // The screen shown waits for a choice made on it (a new career's team choice): the
    // layout's switches (the menu rail) and the back action leave it where it is, and only
    // the game's own switch after the choice leads on.
    bool choiceRequired = false;
    LayoutHandle animatedRect;           // the description panel opened last

    // The panel of a screen of the table (null for a name that is no screen), and what the
    // screens built: the pop-ups that other screens put parts on (the academy's form) or order
    // their own against.
    LayoutHandle PanelOf(std::string_view screen) const;
    const Parts& Built() const { return parts_; }

    // Switching screens. An empty name is ignored; a name that is no screen hides every screen
    // panel and leaves only the menu frame. When switches come in quick succession each shows
    // the screen asked for last. The drawer of a screen runs each time it is shown, just
    // before its panel appears; a later drawer for the same name replaces the earlier one.
    void SwitchMenu(std::string menu);
    void SetScreenDrawer(std::string menu, std::function<void()> drawer);
    static bool IsScreen(std::string_view menu);

    // The leave animation of a screen panel: its shown pieces fly apart diagonally and come
    // back once hidden. Does nothing (gives a handle that is not running) when the lock is
    // held or the panel is gone.
    RoutineHandle LoadOverlay(LayoutHandle current);

    // The message pop-up. It never blocks the game logic: the caller has already finished.
    void ShowPopUp(std::string text);
    void HidePopUp();

    // Asks a question: sets the state above from it and opens the question pop-up.
    void Ask(Question question);
    // Whether the question pop-up is open, from the first step of its opening to the last of
    // its closing (scaled up at all).
    bool QuestionOpen() const;
    // Answers a question for the player, as a tap on its button would, without showing it (a
    // setting that answers the watch-or-skip question, say).
    void Answer(Question question, bool yes);

    // The yes/no question as it stands in the state above. A yes runs popupQuest(true), shows an advertisement when asked,
    // switches to changeQuest when the button says so; a no runs popupQuest(false) and
    // switches only without dontSwitchMenuDemand. Either answer, and closing the question
    // unanswered, clears dontSwitchMenuDemand so that the next question starts clean. The two
    // buttons say "Yes" and "No" unless the question names its answers (the watch question's
    // "Skip" and "Watch"); either way in the current language.
    void ShowPopUpAsk(std::string text, bool showAdd, std::string yesCaption = {},
                      std::string noCaption = {});
    void AgreePopUpAsk(bool switchMenu);
    void DisagreePopUpAsk(bool switchMenu);
    void HidePopUpAsk();
    // Closing the question unanswered (its close icon, the back action); refused while the
    // game waits for its answer.
    void DismissPopUpAsk();
    // Closing it for good when the game goes on without the answer (the day finished by the
    // computer): its pending action is dropped, so no later tap can run it.
    void WithdrawQuestion();

    // The academy's creation form.
    void ShowPopUpAc();
    void HidePopUpAc();

    // A description panel grows from nothing and shrinks back; it runs beside the lock,
    // neither waiting for it nor taking it.
    void PopUpDesc(LayoutHandle rt);
    void PopDownDesc();

    // The open pop-ups form a stack in the layout tree: the one opened last is drawn on top
    // and alone takes touches (LayoutTree::PushModal). Each is opened with the way to close
    // it, which the back action uses.
    void OpenModal(LayoutHandle panel, std::function<void()> close);
    void CloseModal(LayoutHandle panel);

    // The back action (Esc on the desktop, the back button of a phone): closes the pop-up on
    // top; else leaves any screen for the main menu, except the veto, a match being watched
    // and the team choice, which the game leads out of itself; on the main menu it asks
    // whether to save and quit, and a yes runs quitGame.
    void Back();
    std::function<void()> quitGame;
    // Asked first by the back action; true when it took the action for itself.
    std::function<bool()> beforeBack;

    // The main menu: turning its two-page strip, and the endless drift of the menu
    // background (started once at game start; starting it again keeps the running one).
    void MainMenuSwitchPage();
    RoutineHandle MovingMenu();

    // Wiring: the layout's actions that these screens answer — SwitchMenu:<screen>,
    // HidePopUp, AgreePopUpAsk:<0|1>, DisagreePopUpAsk:<0|1>, HidePopUpAsk, HidePopUpAc,
    // PopUpDesc:<object name>, PopDownDesc, MainMenuSwitchPage, Back.
    void RegisterActions(ActionRouter& router);

    // Stops every routine of the screens, the background drift included; pieces of a screen
    // caught flying apart go back to their places and the lock is released.
    void StopRoutines();

    // The club's money and the date in the top right corner of the menu frame, so that every
    // framed screen shows what the club can spend. statusText gives the line; it is asked
    // again whenever a screen is shown, a pop-up opens or a question is answered (every spend
    // and every earning ends in one of these), and on RefreshStatus.
    std::function<std::string()> statusText;
    void RefreshStatus();

    // Building, in the layout's order: the canvas with the menu background under everything;
    // the menu frame above the screen panels, its rail lighting the item of the panel shown
    // (`panels` in the screen table's order); the pop-ups above everything.
    static LayoutHandle BuildCanvas(GameLayout& g, Parts& parts);
    static LayoutHandle BuildMenuFrame(GameLayout& g, LayoutHandle canvas,
                                       const std::vector<LayoutHandle>& panels,
                                       LayoutHandle& status);
    static void BuildPopUps(GameLayout& g, LayoutHandle canvas, Parts& parts);

private:
    static Routine SwitchRoutine(Screens* self);
    static Routine LeaveRoutine(Screens* self, LayoutHandle current);
    static Routine PopUpRoutine(Screens* self, LayoutHandle panel, bool open);
    static Routine DescriptionRoutine(Screens* self, LayoutHandle rt, bool open);
    static Routine PageTurnRoutine(Screens* self, float direction);
    static Routine DriftRoutine(Screens* self);

    void ShowCurrentMenu();
    std::function<void()> CloserOf(LayoutHandle panel);
    void AnimateDescription(LayoutHandle rt, bool open);
    void RestoreFlownPieces();

    GameLayout& layout_;
    LayoutTree& tree_;
    const Parts parts_;
    const MenuPages pages_;
    Scheduler& scheduler_;
    AdManager& ads_;
    std::map<std::string, std::function<void()>, std::less<>> drawers_;
    // How to close each open pop-up, by its panel.
    std::vector<std::pair<LayoutHandle, std::function<void()>>> closers_;
    bool waitsForAnswer_ = false;  // the open question cannot be closed unanswered
    // The pieces of the panel being flown apart, with the places they go back to.
    std::vector<std::pair<LayoutHandle, Vec2>> flown_;
    LayoutHandle descriptionRect_;
    RoutineHandle descriptionRoutine_;
    RoutineHandle drift_;
    // The drift has an owner of its own, so that it can be told apart from the animations.
    char driftOwner_ = 0;
};

}  // namespace quillor
