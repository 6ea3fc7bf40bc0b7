#include "career/Manager.h"

#include "career/AdaptiveDifficulty.h"
#include "career/DateText.h"
#include "competitions/News.h"
#include "core/Difficulty.h"
#include "core/NumberFormat.h"
#include "core/RoleCoverage.h"
#include "persistence/OldSaveFolder.h"
#include "platform/CareerSlots.h"
#include "platform/KeptDatabase.h"
#include "platform/PlatformSetup.h"
#include "platform/SlotSettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace quillor {

namespace {

// Keeps the order of the interface data. The event calendar and the tournament records are both
// built from this list, so they get the same keys in the same order.
std::vector<std::string> LogoKeys(const UiData& uiData) {
    std::vector<std::string> keys;
    for (const TournamentLogo& logo : uiData.tournamentIDs) keys.push_back(logo.name);
    return keys;
}

// Filled before the label translator is constructed, because that receives the finished table.
TranslateObject TranslationTable(const UiData& uiData) {
    TranslateObject table;
    table.defaultTexts = uiData.DefaultTexts();
    return table;
}

}  // namespace

Manager::Manager(Platform& platformServices, const UiData& uiData, const WorldData& world)
    : IconTables(IconTables::FromUiData(uiData)),
      platform(platformServices),
      layout(platformServices.layout, &uiData.theme),
      actions(*platformServices.log),
      translateObject(TranslationTable(uiData)),
      labels(platformServices.layout, layout, uiData, translateObject),
      adManager(*platformServices.ads, *platformServices.settings, *platformServices.log,
                QUILLOR_AD_GAME_ID),
      screens(layout, platformServices.scheduler, adManager),
      settings(layout, *platformServices.audio, platformServices.pacing, screens,
               TranslateObject::language),
      definedTeams(Teams::FromWorldData(world)),
      definedPlayers(definedTeams.playersInfo),
      playerNicknames(world.nicknames),
      saveManager(*platformServices.settings),
      matchSave(*platformServices.settings, saveManager, *platformServices.log, &academyFiles),
      events(LogoKeys(uiData)),
      competitions{definedTeams, events, *platformServices.random, matchSave, *this},
      tournamentRecords(saveManager, definedTeams, LogoKeys(uiData)),
      matchScreen(layout, *this, *platformServices.random),
      newsFeed(layout),
      vetoScreen(layout, platformServices.scheduler, screens, *this, *platformServices.random,
                 matchScreen, [this] { return myTeam; }, definedPlayers, matchSave),
      dayAdvance(competitions, platformServices.scheduler, *this, &matchScreen),
      careerEnd(layout, screens, actions, labels),
      transfers(layout, screens, labels, *this, myTeam, definedTeams, league, playerNicknames,
                *platformServices.random),
      leagueScreen(layout, screens, labels, *this, myTeam, definedTeams, league),
      academyScreen(layout, screens, labels, *this, myTeam, definedTeams, league,
                    *platformServices.random),
      merch(layout, screens, actions, labels, myTeam),
      sponsor(layout, screens, actions, labels, myTeam, *platformServices.random),
      training(layout, screens, actions, labels, myTeam, *platformServices.random),
      teamScreen(layout, screens, actions, labels, myTeam, *this),
      welcome(layout, screens, platformServices.scheduler, *platformServices.audio,
              *platformServices.random, definedTeams, myTeam, tutor),
      careerList(layout, screens),
      // The stat leader it shows is drawn from the cosmetic source: how often the player looks
      // at the main menu must not change the career.
      dashboard(layout, screens, *platformServices.cosmeticRandom, definedTeams, definedPlayers,
                myTeam),
      eventScreen(layout, screens, labels, platformServices.scheduler, competitions, myTeam,
                  [](int32_t offset) { return DateText::GetDateText(offset); }),
      eventPreview(layout, screens, labels, events, definedPlayers, matchSave, myTeam),
      resultsScreen(layout, screens, labels, matchSave),
      statsScreens(layout, screens, labels, definedTeams, definedPlayers, dashboard.sttp),
      historyScreen(layout, screens, actions, labels),
      careerStore(CareerStore::Parts{matchSave, saveManager, definedTeams, myTeam, events,
                                     tournamentRecords, *platformServices.audio,
                                     *platformServices.random, *platformServices.log, history,
                                     &winsloses, &winslosesIndex, &league, &story}),
      careerDay(CareerDay::Parts{definedTeams, myTeam, events, league, playerNicknames,
                                 *platformServices.random, matchSave, history, &story},
                *this) {
    mainInstance = this;
    matchScreen.sounds = platformServices.audio.get();
    screens.RegisterActions(actions);
    settings.RegisterActions(actions);
    vetoScreen.RegisterActions(actions);
    transfers.RegisterActions(actions);
    transfers.trainingMap = [this](int code) { training.TransferSettings(code); };
    teamScreen.quoteSale = [this](int row) { return transfers.QuoteSale(row); };
    leagueScreen.RegisterActions(actions);
    academyScreen.RegisterActions(actions);
    actions.Register("NextDay", [this](std::string_view) {
        NextDay();
        return true;
    });
    welcome.RegisterActions(actions);
    welcome.calendar.calendarExists = [this] { return !events.tournamentList1.empty(); };
    welcome.calendar.generateCalendar = [this] { events.GenerateTournaments(10, *platform.random); };
    welcome.calendar.resetRecordCounter = [this] {
        // The counter in memory is 0 either way; one not stored is rebuilt from the match
        // records at the next load (there are none yet), so the warning is all there is to do.
        if (Status reset = matchSave.ResetIndex(); !reset.Ok()) {
            platform.log->Warning("match counter not stored: " + reset.error);
        }
    };
    startUpHooks.welcome = [this] { return welcome.StartWelcome(); };
    dashboard.RegisterActions(actions);
    // The main menu, each time it opens, stores the role coverage of the user's whole roster
    // as the team's role flags (which the opening duel reads), then the dashboard shows it.
    screens.SetScreenDrawer("menu", [this] {
        if (myTeam) myTeam->SetRoles(RoleCoverage::Of(myTeam->players));
        dashboard.MainMenuUpdate();
    });
    dashboard.nextMatch = [this] { return NextMatchLine(); };
    dashboard.dateText = [] { return DateText::GetDateText(0); };
    dashboard.losingWarning = [this]() -> std::optional<Dashboard::LosingWarning> {
        if (!myTeam) return std::nullopt;
        const int32_t figure = DifficultyRules::ComputerFigure(adaptiveDifficulty, *myTeam);
        const std::optional<LosingRun::Warning> warning = losingRun.Check(*myTeam, figure);
        if (!warning) return std::nullopt;
        return Dashboard::LosingWarning{warning->condition, warning->figure};
    };
    screens.statusText = [this] {
        const std::string money = myTeam ? FormatMoney(myTeam->money) + " · " : std::string();
        return money + DateText::GetDateText(0);
    };
    eventScreen.RegisterActions(actions);
    eventPreview.RegisterActions(actions);
    resultsScreen.RegisterActions(actions);
    statsScreens.RegisterActions(actions);
    careerEnd.summary = [this] { return Summary(); };
    teamScreen.matchRecords = &matchSave;
    historyScreen.samples = [this] { return story.samples; };
    careerEnd.SetDateText([](int32_t d) { return DateText::GetDateText(d - CareerState::day); });
    historyScreen.SetDateText([](int32_t d) { return DateText::GetDateText(d - CareerState::day); });
    careerDay.Wire(dayAdvance);
    startUpHooks.loadGame = [this] {
        // Not logged: the player is asked about it, and the tools say it themselves.
        if (Status loaded = LoadGame(); !loaded.Ok()) RefuseCareer(loaded.error);
    };
    saveGame = [this] { return careerStore.SaveGame(); };
    startUpHooks.leagueOffers = [this] {
        // A loaded career keeps the offers it was saved with.
        if (!careerStore.LeagueLoaded()) {
            league.GeneratePlayers(*platform.random, definedTeams, playerNicknames);
        }
        // A loaded career draws on from where it was saved, after the start-up's own draws.
        careerStore.ResumeRandom();
    };
    actions.Register("NewGame", [this](std::string_view) {
        NewGame();
        return true;
    });
    actions.Register("ExitGame", [this](std::string_view) {
        ExitGame();
        return true;
    });
    screens.quitGame = [this] { ExitGame(); };
    quitHandler_ = platform.app.OnQuit([this] {
        // Before a career is chosen there is none to save.
        if (dontsaveprogress || savedForQuit_ || !CareerOpen()) return true;
        FinishDay();
        return SaveForQuit();
    });
    backgroundHandler_ = platform.app.OnBackground([this] { SaveForBackground(); });
    actions.InstallOn(platform.layout);
    screens.SetScreenDrawer("settings", [this] { settings.Refresh(); });
    settings.languageChanged = [this] { labels.RefreshVisible(); };
    adManager.Start();
    platform.layout.SetActive(screens.PanelOf("welcome"), true);
    WirePace();
    WireCareers();
}

// The two routines have different owners, the registry and the controller, so stopping one owner
// leaves the other's routine running; the destructor has to stop both.
void Manager::Start() {
    platform.scheduler.Start(&definedTeams, definedTeams.StartUp(platform.random.get()));
    platform.scheduler.Start(this, StartUp());
}

Routine Manager::StartUp() {
    // Without a career open (several in the folder) the steps of the career wait for the
    // player's choice in the list of careers.
    const bool open = CareerOpen();
    if (open) {
        PrepareCareerStore();
    } else {
        ApplyGameSettings(true);
    }

    // 3. The default team until a career is loaded or a team is chosen.
    myTeam = definedTeams.teams[static_cast<std::size_t>(kDefaultTeamEntry)];

    // 4. The drifting menu background.
    screens.MovingMenu();

    // 5. The registry has built the ranking and the rosters after 0.125 s.
    co_await Seconds(0.25f);

    // 6-9. The saved career, the league offers, the statistics of the players who played,
    //      the welcome.
    if (open && !LoadOpenCareer()) co_return;
    if (startUpHooks.welcome) wem = startUpHooks.welcome();
    if (open) ShowStoreRepairs();
    careerList.RefreshWelcome();
    if (!open && careerListAtStart) welcome.WelcomeContinue();
}

void Manager::PrepareCareerStore() {
    // 1. The career's records live in the settings store; a save folder of an earlier version,
    //    one file per record, is brought in once, whole, into career 1.
    if (OpenSlot(platform) == 1) {
        const Result<OldSaveFolder::Outcome> imported =
            OldSaveFolder::Import(*platform.settings, platform.dataFolder);
        if (!imported.Ok()) {
            platform.log->Warning(imported.error);
        } else {
            for (const std::string& skipped : imported.value->skipped) {
                platform.log->Warning("save folder of an earlier version: left out " + skipped);
            }
            if (!imported.value->leftAlone.empty()) platform.log->Warning(imported.value->leftAlone);
        }
    }

    // 2. First run (no marker): start from an empty store and folder, take the language of the
    //    device and a frame rate that suits its display. A store that holds a career without
    //    its marker is a damaged career, not a first run: the load reports it, nothing is wiped.
    //    The game's own settings, shared by the careers of the folder, outlast a career: a new
    //    career beside others keeps the language and frame rate they were played with.
    if (!matchSave.HasKey("saver") && !CareerStore::HasCareer(matchSave, saveManager)) {
        if (Status wiped = saveManager.DeleteAll(); !wiped.Ok()) {
            platform.log->Warning("first-run wipe: " + wiped.error);
        }
        platform.settings->DeleteAll();
        matchSave.SetInt("saver", 1);
        matchSave.Flush();
        ApplyGameSettings(false);
    }
}

bool Manager::LoadOpenCareer() {
    if (startUpHooks.loadGame) startUpHooks.loadGame();
    if (!loadRefusal_.empty()) {
        AskAboutRefusedCareer();
        return false;
    }
    if (startUpHooks.leagueOffers) startUpHooks.leagueOffers();
    definedPlayers.UpdateStats(matchSave);
    return true;
}

void Manager::ShowStoreRepairs() {
    const SqliteSettingsStore* store = SlotSettingsStore::CareerDatabase(*platform.settings);
    if (store == nullptr) return;
    std::string text;
    if (const std::optional<SqliteSettingsStore::Salvage>& salvage = store->Salvaged()) {
        const std::string kept = std::filesystem::path(salvage->keptAs).filename().string();
        text = Tr("The save file was damaged and has been repaired: ",
                  "Файл сохранения был повреждён и восстановлен: ",
                  "Die Speicherdatei war beschädigt und wurde repariert: ") +
               FormatGrouped(salvage->records) +
               Tr(" records saved, ", " записей сохранено, ", " Einträge gerettet, ") +
               FormatGrouped(static_cast<int64_t>(salvage->lost.size())) +
               Tr(" lost. The damaged file is kept as ", " потеряно. Повреждённый файл сохранён как ",
                  " verloren. Die beschädigte Datei bleibt erhalten als ") +
               kept + ".";
    }
    if (!store->ForeignLogKeptAs().empty()) {
        if (!text.empty()) text += " ";
        text += Tr("A log file of another save was found beside this one and was not used; it is kept as ",
                   "Рядом с сохранением найден файл журнала другого сохранения; он не использован и сохранён как ",
                   "Neben dem Spielstand lag die Protokolldatei eines anderen Spielstands; sie wurde nicht verwendet und bleibt erhalten als ") +
                std::filesystem::path(store->ForeignLogKeptAs()).filename().string() + ".";
    }
    if (!text.empty()) ShowPopUp(text);
}

void Manager::RefuseCareer(const std::string& why) {
    loadRefusal_ = why;
    // Nothing is saved over the career that could not be loaded: not on quitting, not by an
    // autosave.
    dontsaveprogress = true;
}

void Manager::AskAboutRefusedCareer() {
    // Yes keeps the file aside and starts a new career (the game restarts into a first run);
    // no quits, leaving the save as it is.
    const auto answer = [this](bool startAnew) -> uint8_t {
        if (!startAnew) {
            platform.app.Quit();
            return 1;
        }
        const Result<std::filesystem::path> kept =
            KeepDatabaseAside(platform.dataFolder, CareerSlots::FileName(OpenSlot(platform)));
        if (!kept.Ok()) {
            platform.log->Warning("the saved career was not kept aside: " + kept.error);
            ShowPopUp(Tr("The saved career could not be kept aside, nothing was changed: ",
                         "Сохранённую карьеру не удалось отложить, ничего не изменено: ",
                         "Die gespeicherte Karriere konnte nicht beiseitegelegt werden, nichts wurde geändert: ") +
                      kept.error);
            return 0;
        }
        platform.log->Warning("the saved career was kept aside as " + kept.value->string());
        NewGame();
        return 1;
    };
    screens.Ask({.text = Tr("The saved career cannot be loaded: ", "Сохранённую карьеру невозможно загрузить: ",
                            "Die gespeicherte Karriere kann nicht geladen werden: ") +
                         loadRefusal_ +
                         Tr(". Keep it aside and start a new career, or quit?",
                            ". Отложить её и начать новую карьеру или выйти?",
                            ". Beiseitelegen und eine neue Karriere beginnen oder beenden?"),
                 .onAnswer = answer,
                 .stayOnNo = true,
                 .mustAnswer = true,
                 .yesCaption = Tr("New career", "Новая карьера", "Neue Karriere"),
                 .noCaption = Tr("Quit", "Выйти", "Beenden")});
}

void Manager::AdaptiveDifficultyChange(bool win) {
    // The quillor:: qualifier is needed: inside this method the plain name finds the member
    // itself, which takes one argument, and not the free function. The free function works on the
    // controller's result buffer and its index.
    quillor::AdaptiveDifficultyChange(win ? 1 : 0, winsloses, winslosesIndex);
}

// The career's history counts the user's club's matches, and its titles: a main event that
// this result finishes with the user's club as champion.
void Manager::SendResult(int32_t tournament, const MatchOutcome& outcome) {
    const std::shared_ptr<Tournament> entry = events.At(tournament);
    const bool finishedBefore = entry && entry->state == 2;
    const int32_t trophies = myTeam ? myTeam->PlaceCount(1) : 0;
    events.SendResult(competitions, tournament, outcome);
    if (!myTeam) return;
    // A tournament the user's team has just won.
    if (myTeam->PlaceCount(1) > trophies) platform.audio->PlayOnce(kTrophyClip);
    const bool first = outcome.team1 == myTeam.get();
    if (first || outcome.team2 == myTeam.get()) {
        const bool firstWon = outcome.winner >= 1 && outcome.winner <= 5;
        history.MatchPlayed(*myTeam, first == firstWon);
        const int maps = firstWon ? outcome.winner : outcome.winner - 5;
        losingRun.MatchPlayed(myTeam->teamName, first == firstWon,
                              Match::PlayedMaps(outcome.type, outcome.pickbans, maps));
    }
    if (entry && !finishedBefore && entry->state == 2 && entry->btype == Tournament::kMainEvent &&
        !entry->placements.empty() && entry->placements[0] == myTeam) {
        history.TitleWon(entry->tier);
    }
}


CareerSummary Manager::Summary() const {
    CareerSummary summary;
    summary.club = myTeam ? myTeam->teamName : std::string();
    summary.seasons = (day - 1) / Events::kDaysPerYear + 1;
    summary.titles = history.titles;
    summary.bestPlace = history.bestPlace;
    summary.money = myTeam ? myTeam->money : 0;
    summary.matchesPlayed = history.matchesPlayed;
    summary.matchesWon = history.matchesWon;
    summary.story = story.samples;
    for (const CareerHistory::Appearances& a :
         history.MostAppearances(CareerEndScreen::kPlayerLines)) {
        summary.mostMatches.emplace_back(a.nickname, a.matches);
    }
    return summary;
}

// Returns an empty string when the calendar has no tournament at that index.
std::string Manager::TournamentTitle(int32_t tournament) const {
    const std::shared_ptr<Tournament> entry = events.At(tournament);
    return entry ? entry->title : std::string();
}

void Manager::PublishHeadline(const std::string& winner, const std::string& loser,
                              const std::string& tournamentTitle, const std::string& nickname) {
    NewsUpdate(News::GenerateNewsTitle(*platform.random, winner, loser, tournamentTitle, nickname,
                                       true));
}

// Without a team the index is -1, and a negative index is never looked up in the calendar. With no
// tournament the result is the general text and no opponent, which tells callers to leave the font
// size alone.
Dashboard::NextMatchLine Manager::NextMatchLine() const {
    const int32_t current = myTeam ? myTeam->currentTournament : -1;
    const std::shared_ptr<Tournament> tournament = current >= 0 ? events.At(current) : nullptr;
    if (!tournament) {
        return {DateText::GetNextMatchText(-1, 0, {}).text, std::nullopt};
    }
    const Team& team = *myTeam;
    // Lets the date text ask about one day at a time. A pairing that is empty or lacks a side
    // counts as no match. The lambda captures locals by reference, so it must not be kept beyond
    // this call.
    MatchOnDay matchOn = [&](int32_t onDay) -> std::optional<MatchSlot> {
        const MatchSetting found = tournament->AreThereAnyMatches(team, onDay);
        if (found.IsEmpty() || !found.team1 || !found.team2) return std::nullopt;
        // Sides are told apart by object address, not by name: if team1 is the user's own Team
        // object the opponent is team2, otherwise team1.
        const Team& opponent = found.team1.get() == &team ? *found.team2 : *found.team1;
        return MatchSlot{opponent.teamName, found.day};
    };
    const NextMatchText text = DateText::GetNextMatchText(current, tournament->day, matchOn);
    return {text.text, text.opponent};
}

// --- What the day shows (DayHost) -----------------------------------------------------------

void Manager::RefreshDayLabels() {
    dashboard.RefreshNextMatchAndDate();
    screens.RefreshStatus();
}

void Manager::ShowDayMessage(const std::string& text) { ShowPopUp(text); }

void Manager::HideDayMessage() { HidePopUp(); }

void Manager::OpenScreen(const std::string& name) { SwitchMenu(name); }

void Manager::StartUserVeto(Match& match) { StartPick(match); }

void Manager::ShowMatchResults(const Match& match) { resultsScreen.ShowResults(match.team1, match.team2); }

bool Manager::MatchResultsOpen() const { return screens.currentMenu == "results"; }

// The veto and match screens keep a plain pointer to the match they show.
void Manager::ForgetMatch(const Match& match) {
    if (vetoScreen.match == &match) vetoScreen.match = nullptr;
    matchScreen.SetMatch(nullptr);
}

void Manager::DayEnded() {
    autosaveDue_ = true;
    platform.scheduler.Start(this, AutosaveWhenSettled());
}

Status Manager::LoadGame() {
    const Result<CareerStore::Loaded> loaded = careerStore.LoadGame();
    if (!loaded.Ok()) return Status::Failure(loaded.error);
    // The settings screen shows what the career was saved with; the menu background restarts
    // at the loaded frame rate.
    if (loaded.value->career) {
        settings.FrameLangugage(true);
        settings.ResultsLangugage();
        settings.UpdateLangugage();
        settings.SoundSetting(platform.audio->Volume());
    }
    // The user's club's last matches, read back from the match records: a losing run goes on
    // being shown after a quit.
    if (loaded.value->career && myTeam) {
        losingRun.Rebuild(*myTeam, matchSave, story.FirstDayAt(myTeam->teamName));
    } else {
        losingRun.Clear();
    }
    // The welcome label's text (text 60), in the loaded language.
    labels.RefreshVisible();
    return Status::Success();
}

Status Manager::SaveGame() {
    Status saved = saveGame ? saveGame() : Status::Success();
    Failed(saved);
    if (saved.Ok()) autosaveDue_ = false;
    return saved;
}

void Manager::NextDay() {
    if (nextDay) return;
    if (CalendarOver()) {
        SwitchMenu("careerend");
        return;
    }
    // A day ended whose autosave still waits (its screens were left open): saved now. A day
    // whose save failed stays in memory and is tried again; no day follows it until a save
    // succeeds (the pop-up says why).
    if (autosaveDue_ || !lastSaveFailure_.empty()) Autosave();
    if (!lastSaveFailure_.empty() && !dontsaveprogress) return;
    dayAdvance.NextDay();
}

bool Manager::DaySettled() const {
    // The question pop-up is open while it is scaled up at all.
    const bool asking = screens.QuestionOpen();
    return !nextDay && !screens.transition && screens.currentMenu == "menu" && !asking;
}

Routine Manager::AutosaveWhenSettled() {
    co_await WaitUntil([this] { return !autosaveDue_ || DaySettled(); });
    if (autosaveDue_) Autosave();
}

void Manager::Autosave() {
    autosaveDue_ = false;
    if (dontsaveprogress) return;
    const Status saved = careerStore.SaveGame(CareerStore::Durability::Normal);
    Failed(saved);
    if (!saved.Ok()) ShowSaveFailure();
}

void Manager::SaveForBackground() {
    if (dontsaveprogress || !CareerOpen()) return;
    if (nextDay) {
        // A half-played day cannot be saved; the last autosave reaches the disk for certain.
        platform.settings->SyncFlushed();
        return;
    }
    autosaveDue_ = false;
    const Status saved = careerStore.SaveGame(CareerStore::Durability::Full);
    Failed(saved);
    if (!saved.Ok()) ShowSaveFailure();
}

void Manager::Failed(const Status& saved) {
    lastSaveFailure_ = saved.error;
    const Message& reason = careerStore.FailureReason();
    lastSaveReason_ = saved.Ok() || !reason.english.empty() ? reason
                                                             : Message{saved.error, saved.error, saved.error};
}

std::string Manager::SaveFailureText() const {
    return Tr("The career could not be saved: ", "Карьеру не удалось сохранить: ",
              "Die Karriere konnte nicht gespeichert werden: ") +
           Tr(lastSaveReason_);
}

void Manager::ShowSaveFailure() { ShowPopUp(SaveFailureText()); }

bool Manager::SaveForQuit() {
    const Status saved = SaveGame();
    if (saved.Ok()) return true;
    screens.Ask({.text = SaveFailureText() + Tr(". Quit without saving?", ". Выйти без сохранения?",
                                                ". Ohne Speichern beenden?"),
                 .onAnswer = [this](bool quitAnyway) -> uint8_t {
                     if (!quitAnyway) return 0;
                     savedForQuit_ = true;
                     platform.app.Quit();
                     return 1;
                 }});
    return false;
}

void Manager::NewGame() {
    if (Status wiped = saveManager.DeleteAll(); !wiped.Ok()) {
        platform.log->Warning("new career: " + wiped.error);
    }
    platform.settings->DeleteAll();
    platform.settings->Save();
    // The next run opens this career's slot again, anew.
    nextStart = OpenSlot(platform);
    ShowPopUp(Tr("Game will be restarted to reset the progress",
                 "Игра будет перезапущенна для того чтобы обнулить прогресс",
                 "Das Spiel wird neu gestartet, um den Fortschritt zurückzusetzen"));
    dontsaveprogress = true;
    platform.scheduler.Start(this, QuitAfter(3.0f));
}

Routine Manager::QuitAfter(float seconds) {
    co_await Seconds(seconds);
    platform.app.Quit();
}

void Manager::FinishDay() {
    if (!nextDay) return;
    finishingDay_ = true;
    // The user's match of the moment: a veto or a question still open is taken over by the
    // computer, and the match is played skipped. A match already being watched runs on below.
    Match* current = dayAdvance.CurrentMatch();
    if (current != nullptr && current == vetoScreen.match && current->currentMap == Match::kNoMap) {
        screens.WithdrawQuestion();
        if (current->pickbans.size() < kMapCount) {
            current->maps.fill(2);
            current->pickbans.clear();
            current->VetoCPU();
        }
        current->SimulateMatch(true);
    }
    vetoScreen.match = nullptr;
    // Everything left of the day runs on a clock hurried along, so that a watched match's
    // waits pass at once.
    const float timeScale = platform.scheduler.TimeScale();
    platform.scheduler.SetTimeScale(1.0e6f);
    for (int frame = 0; nextDay && frame < 1'000'000; ++frame) platform.scheduler.Tick(frameTime);
    platform.scheduler.SetTimeScale(timeScale);
    finishingDay_ = false;
    if (nextDay) platform.log->Warning("the day could not be finished before closing");
}

void Manager::ExitGame() {
    FinishDay();
    if (!SaveForQuit()) return;
    savedForQuit_ = true;
    platform.app.Quit();
}

Manager::~Manager() {
    platform.app.RemoveQuitHandler(quitHandler_);
    platform.app.RemoveBackgroundHandler(backgroundHandler_);
    vetoScreen.StopRoutines();
    eventScreen.StopRoutines();
    platform.scheduler.StopAll(this);
    platform.scheduler.StopAll(&definedTeams);
    if (mainInstance == this) mainInstance = nullptr;
}

}  // namespace quillor
