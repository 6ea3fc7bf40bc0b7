#pragma once
// The game's one controller. It lives for the whole run of the app, is reachable everywhere as
// `Manager::mainInstance`, holds the career state (the class-wide values of CareerState), the
// platform services, the world and every screen, and its members are the game's operations.
// Operations of a subsystem forward to the object that carries them out.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "club/Academy.h"
#include "career/CareerHistory.h"
#include "career/CareerStory.h"
#include "career/CareerDay.h"
#include "career/CareerStore.h"
#include "career/CoachPlay.h"
#include "career/ContinuePlay.h"
#include "career/DateText.h"
#include "career/DayAdvance.h"
#include "career/DayHost.h"
#include "career/LosingRun.h"
#include "club/League.h"
#include "competitions/CompetitionContext.h"
#include "competitions/Events.h"
#include "competitions/MessageSink.h"
#include "competitions/Tournament.h"
#include "competitions/TournamentRecords.h"
#include "core/CareerState.h"
#include "core/PlayerNicknames.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "core/WorldData.h"
#include "match/Match.h"
#include "match/MatchHost.h"
#include "persistence/MatchSave.h"
#include "persistence/SaveManager.h"
#include "platform/Platform.h"
#include "ui/framework/ActionRouter.h"
#include "ui/screens/AcademyScreen.h"
#include "ui/framework/AdManager.h"
#include "ui/screens/CareerEndScreen.h"
#include "ui/screens/ContinueButton.h"
#include "ui/screens/Dashboard.h"
#include "ui/screens/EventPreviewScreen.h"
#include "ui/screens/EventScreen.h"
#include "ui/framework/GameLayout.h"
#include "ui/parts/IconTables.h"
#include "ui/text/LabelTranslator.h"
#include "ui/screens/LeagueScreen.h"
#include "ui/screens/MatchControls.h"
#include "ui/screens/MatchScreen.h"
#include "ui/screens/MerchScreen.h"
#include "ui/screens/NewsFeed.h"
#include "ui/screens/PaceSettings.h"
#include "ui/screens/RegistrationOffer.h"
#include "ui/screens/ResultsScreen.h"
#include "ui/framework/Screens.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/SponsorScreen.h"
#include "ui/screens/HistoryScreen.h"
#include "ui/screens/StatsScreens.h"
#include "ui/screens/TeamScreen.h"
#include "ui/screens/TrainingScreen.h"
#include "ui/screens/TransfersScreen.h"
#include "ui/text/TranslateObject.h"
#include "ui/framework/UiData.h"
#include "ui/screens/VetoScreen.h"
#include "ui/screens/WelcomeScreen.h"
#include "ui/screens/CareerListScreen.h"

namespace quillor {

class Manager : public CareerState,
                public IconTables,
                public MatchHost,
                public MessageSink,
                public DayHost {
public:
    // Creating the controller makes it the main instance, sets the world up from the initial
    // data, builds the screens from the interface data, wires every button and shows the
    // welcome panel. Start() then runs the start-up.
    Manager(Platform& platform, const UiData& uiData, const WorldData& world);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    static inline Manager* mainInstance = nullptr;

    // Host services and the screens built on them, in the order they are set up.
    Platform& platform;
    GameLayout layout;
    ActionRouter actions;
    TranslateObject translateObject;
    LabelTranslator labels;
    AdManager adManager;
    Screens screens;
    SettingsScreen settings;

    // The world: the team registry with the world ranking, the player pool (the registry's),
    // the nicknames of generated players and the user's team.
    Teams definedTeams;
    Players& definedPlayers;
    PlayerNicknames playerNicknames;
    std::shared_ptr<Team> myTeam;

    // The career's storage: the records in the settings store and the keyed store with the
    // match records.
    SaveManager saveManager;
    AcademyFiles academyFiles;
    MatchSave matchSave;

    // Start-up: the registry builds the ranking and the rosters after 0.125 s; the controller's
    // routine brings in a save folder of an earlier version, runs the first-run wipe, picks the
    // default team, starts the menu background, waits 0.25 s, then loads the saved career and
    // opens the welcome. The steps that belong to the career save, the league and the welcome run
    // through these hooks, in this order.
    struct StartUpHooks {
        std::function<void()> loadGame;
        std::function<void()> leagueOffers;
        std::function<RoutineHandle()> welcome;
    };
    StartUpHooks startUpHooks;
    void Start();
    Routine StartUp();
    // The blink routine of the welcome label, stopped by the first tap.
    RoutineHandle wem;
    static constexpr int kDefaultTeamEntry = 22;

    // Loading the saved career, from the start-up: the career store reads it, and the screens
    // that show its settings and the welcome label are refreshed with what it loaded.
    Status LoadGame();
    // Why the saved career was not loaded (a key or record it cannot do without is missing or
    // damaged); empty when it was, or when there was none. Such a career is never written
    // over: the start-up asks whether to keep it aside and start anew, or quit.
    const std::string& LoadRefusal() const { return loadRefusal_; }

    // Saving and quitting. SaveGame writes the whole career (set by the career save); the app
    // saves when it closes unless NewGame asked it not to. A save that fails on the way out
    // keeps the app open: the player is told why and asked whether to quit without saving.
    // NewGame wipes every saved record and key, says so, and closes the app after 3 s.
    std::function<Status()> saveGame;
    Status SaveGame();
    // The autosave: after every completed day advance, once the day's screens are closed (the
    // main menu is shown and nothing waits for an answer), the career is saved without waiting
    // for the disk. NewGame's dontsaveprogress suppresses it. A failure is shown in a pop-up and
    // the game goes on. The next-day button saves first when the autosave is still due.
    void Autosave();
    bool AutosaveDue() const { return autosaveDue_; }
    // Going to the background (a phone switching apps): the career is saved with a full sync;
    // while a day is being played, what the last autosave committed is made durable instead.
    void SaveForBackground();
    // Why the last save failed; empty when it did not.
    const std::string& LastSaveFailure() const { return lastSaveFailure_; }
    // A day advance still running when the app closes would leave a day counted but half
    // played: finish it first, without screens — the remaining matches skipped, the user's
    // veto taken by the computer's rule, no results screens. Nothing happens between days.
    void FinishDay();
    void NewGame();
    void ExitGame();

    // Competitions: the event calendar (`Events::events` is this one), the context every
    // competition rule works in, the tournaments' records and the day advance.
    Events events;
    CompetitionContext competitions;
    TournamentRecords tournamentRecords;

    // Matches: the match screen, the news feed on the main menu and the user's veto.
    MatchScreen matchScreen;
    NewsFeed newsFeed;
    VetoScreen vetoScreen;

    // The user's veto, on the veto screen.
    void StartPick(Match& match) { vetoScreen.StartPick(match); }
    void ChooseMap(int map) { vetoScreen.ChooseMap(map); }
    void ChangePlayerTeam1() { vetoScreen.ChangePlayerTeam1(); }
    void ChangePlayerTeam2() { vetoScreen.ChangePlayerTeam2(); }
    void PickBanRefresh() { vetoScreen.PickBanRefresh(); }

    // What a match reports back (MatchHost): the adaptive difficulty after the user's match,
    // the result for its tournament, and a headline for the news feed.
    void AdaptiveDifficultyChange(bool win) override;
    // The result goes to its tournament; a trophy won by the user's team plays its sound.
    void SendResult(int32_t tournament, const MatchOutcome& outcome) override;
    static constexpr const char* kTrophyClip = "trophy";
    std::string TournamentTitle(int32_t tournament) const override;
    void PublishHeadline(const std::string& winner, const std::string& loser,
                         const std::string& tournamentTitle, const std::string& nickname) override;
    void NewsUpdate(const std::string& news) { newsFeed.NewsUpdate(news); }

    // The day advance: the next-day button starts one unless one runs. Once the calendar is
    // over no day advances any more: the button shows the career's summary instead.
    DayAdvance dayAdvance;
    void NextDay();
    bool CalendarOver() const { return events.CalendarOver(day); }

    // The career's history and its summary, shown when the calendar is over with the offer
    // of a new career.
    CareerHistory history;
    // The career's story: its samples, drawn by the history charts.
    CareerStory story;
    CareerEndScreen careerEnd;
    // The user's club's last matches, for the main menu's warning after a losing run.
    LosingRun losingRun;
    CareerSummary Summary() const;

    // The club: the league's offers and the screens of transfers, the league, the academy,
    // merchandise, sponsors, training and the squad.
    League league;
    TransfersScreen transfers;
    LeagueScreen leagueScreen;
    AcademyScreen academyScreen;
    MerchScreen merch;
    SponsorScreen sponsor;
    TrainingScreen training;
    TeamScreen teamScreen;

    // The welcome with the team choice and the tutorial, and the main menu's dashboard.
    WelcomeScreen welcome;
    // The careers of the data folder (ManagerCareers.cpp). A start that opens no career (the
    // folder holds several, or the player asked for the list) leaves the world as the initial
    // data set it up and leads from the welcome to the list; the career chosen there, or a new
    // one in a free slot, is opened, brought in and loaded as a start would, and the welcome's
    // way on follows. A start with a career open (the folder's only one) goes on as always; the
    // welcome's "Careers" button then ends this run of the game for one that opens the list.
    CareerListScreen careerList;
    // What the next run of the game opens, when this one ends to open another (the game's
    // window starts it at once): a career slot, or 0 for the list of careers.
    std::optional<int> nextStart;
    // The list opens at the start, past the welcome (a run that began for it).
    bool careerListAtStart = false;
    // Whether a career is open (it always is on a store of one career).
    bool CareerOpen() const;
    // The choices of the list: continue or start a career in a slot, delete one (an error
    // text when it could not be deleted), ask for the list from a career's welcome.
    void EnterSlot(int slot);
    std::string DeleteSlot(int slot);
    void AskForCareerList();
    Dashboard dashboard;
    // The competitions' screens: the event board with registration, the user's event, the
    // last match's results and the ranking tables.
    EventScreen eventScreen;
    EventPreviewScreen eventPreview;
    ResultsScreen resultsScreen;
    StatsScreens statsScreens;
    HistoryScreen historyScreen;

    // The career's save and load, whole or not at all.
    CareerStore careerStore;

    // What a day of the career does (its rules), given to the day advance; what it shows goes
    // through the DayHost members below.
    CareerDay careerDay;
    void RefreshDayLabels() override;
    void ShowDayMessage(const std::string& text) override;
    void HideDayMessage() override;
    void OpenScreen(const std::string& name) override;
    void StartUserVeto(Match& match) override;
    void ShowMatchResults(const Match& match) override;
    bool MatchResultsOpen() const override;
    void ForgetMatch(const Match& match) override;
    bool FinishingDay() const override { return finishingDay_; }
    void DayEnded() override;

    // The main menu's next-match line and date, as the day advance and the dashboard show them.
    Dashboard::NextMatchLine NextMatchLine() const;

    // Localization: text n of the translation table in the current language.
    const std::string& GetTranslate(int n) const { return translateObject.GetTranslate(n); }

    // Screens and pop-ups.
    void SwitchMenu(std::string menu) { screens.SwitchMenu(std::move(menu)); }
    void ShowPopUp(std::string text) { screens.ShowPopUp(std::move(text)); }
    void ShowPopUp(const Message& message) override { screens.ShowPopUp(Tr(message)); }
    void HidePopUp() { screens.HidePopUp(); }
    void ShowPopUpAsk(std::string text, bool showAdd) { screens.ShowPopUpAsk(std::move(text), showAdd); }
    void AgreePopUpAsk(bool switchMenu) { screens.AgreePopUpAsk(switchMenu); }
    void DisagreePopUpAsk(bool switchMenu) { screens.DisagreePopUpAsk(switchMenu); }
    void HidePopUpAsk() { screens.HidePopUpAsk(); }
    void ShowPopUpAc() { screens.ShowPopUpAc(); }
    void HidePopUpAc() { screens.HidePopUpAc(); }
    void MainMenuSwitchPage() { screens.MainMenuSwitchPage(); }
    RoutineHandle MovingMenu() { return screens.MovingMenu(); }

    // Settings: the frame step follows the frame-rate setting (restart: the menu background
    // picks the new step up at once).
    void FrameLangugage(bool restart) { settings.FrameLangugage(restart); }

    // Results of the user's last matches, for the adaptive difficulty.
    std::array<uint8_t, 20> winsloses{};
    uint8_t winslosesIndex = 0;
    // Current tutorial step; lives for one run of the app.
    uint8_t tutor = 0;

    // The pace the player sets: the settings of the watch-or-skip question and of the veto,
    // the watched match's speed controls, "Continue" on the main menu and the coach's veto.
    PaceSettings pace{*platform.settings, &layout, &platform.scheduler};
    MatchControls matchControls{layout, platform.scheduler, pace,
                                [this] { return dayAdvance.CurrentMatch(); }};
    ContinueButton continueButton{layout};
    ContinuePlay continuePlay{*this};
    CoachPlay coachPlay{*this};
    // The registration a stop of "Continue" offers.
    RegistrationOffer registrationOffer{screens, layout.Tree(), competitions, myTeam,
                                        [](int32_t offset) { return DateText::GetDateText(offset); }};

private:
    Routine QuitAfter(float seconds);
    // Waits for the day's screens to close after a day advance, then autosaves.
    Routine AutosaveWhenSettled();
    bool DaySettled() const;
    // The pop-up of a save that failed, in the current language, and the reason it gives.
    std::string SaveFailureText() const;
    void ShowSaveFailure();
    void Failed(const Status& saved);
    // The save on the way out; false (and the question asked) when it failed.
    bool SaveForQuit();
    void RefuseCareer(const std::string& why);
    // The first steps of a start on the open career's store (an earlier version's folder
    // brought in, the first-run marker), and its load; false when the load was refused (the
    // player is being asked).
    void PrepareCareerStore();
    bool LoadOpenCareer();
    void WireCareers();
    // The game's shared settings (language, frame rate, results setting, volume) as the last
    // career played left them, for a new career and while no career is open; the device's
    // language and a frame rate that suits its display when the game has none yet. `restart`:
    // the menu background picks the frame rate up at once.
    void ApplyGameSettings(bool restart);
    void AskAboutRefusedCareer();
    // What the store mended when it opened (a damaged file salvaged, another save's log set
    // aside), told to the player over the welcome.
    void ShowStoreRepairs();
    std::string loadRefusal_;
    // The pace's buttons, settings and hooks (ManagerPace.cpp).
    void WirePace();
    bool savedForQuit_ = false;
    bool finishingDay_ = false;
    int quitHandler_ = -1;
    int backgroundHandler_ = -1;
    bool autosaveDue_ = false;
    std::string lastSaveFailure_;
    Message lastSaveReason_;
};

}  // namespace quillor
