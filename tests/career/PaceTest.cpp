// The pace the player sets, through the real screens: "Continue" against presses of "Next
// Day", where it stops, and how it is stopped; a watched match at 4x against 1x, "To the
// result", and the coach's veto with the settings that answer the watch-or-skip question.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "career/CareerAutopilot.h"
#include "career/DateText.h"
#include "career/Manager.h"
#include "competitions/EventRegistration.h"
#include "core/NumberFormat.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SeededRandom.h"
#include "support/GameFixture.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {
namespace {

constexpr int kDayBudget = 400000;

// One run of the game on a headless platform of its own, with the same seed every time, so
// that two runs in one case can be compared.
class PacedGame {
public:
    explicit PacedGame(const UiData& ui, const WorldData& world) {
        CareerState::ResetCareerState();
        TranslateObject::language = Language::English;
        Player::roleCount = 0;
        Manager::mainInstance = nullptr;
        platform.dataFolder = folder.Path();
        platform.random = std::make_unique<SeededRandom>(5);
        platform.cosmeticRandom = std::make_unique<SeededRandom>(6);
        platform.settings = std::make_unique<MemorySettingsStore>();
        platform.log = std::make_unique<MemoryLog>();
        manager = std::make_unique<Manager>(platform, ui, world);
        driver = std::make_unique<HeadlessDriver>(platform.layout, platform.scheduler, manager->actions);
        autopilot = std::make_unique<CareerAutopilot>(*manager, *driver);
    }
    ~PacedGame() {
        manager->screens.StopRoutines();
        autopilot.reset();
        driver.reset();
        manager.reset();
        platform.scheduler.Clear();
        CareerState::ResetCareerState();
        Manager::mainInstance = nullptr;
    }
    PacedGame(const PacedGame&) = delete;
    PacedGame& operator=(const PacedGame&) = delete;

    Manager& m() { return *manager; }

    bool Settle() {
        return driver->RunUntil([&] { return !m().screens.transition; }, 20000);
    }
    // No animation runs and no pop-up is open.
    bool Calm() {
        return driver->RunUntil(
            [&] {
                return !m().screens.transition && driver->ScaleOf("popupWindow").x == 0 &&
                       driver->ScaleOf("popupWindowAsk").x == 0;
            },
            20000);
    }

    // What the player does between days, the same in every run: takes the first sponsor offer
    // and the first team offer, leaves results, closes a message and registers for an event
    // whose registration opened today.
    void Resolve() {
        ASSERT_TRUE(Settle());
        if (m().screens.currentMenu == "sponsor") {
            m().sponsor.SponsorChoose(0);
            m().sponsor.SponsorChooseAlready(true);
            m().HidePopUpAsk();
            m().SwitchMenu("menu");
        } else if (m().screens.currentMenu == "teamchoice") {
            m().welcome.TeamOffer(0);
        } else if (m().screens.currentMenu == "results") {
            m().SwitchMenu("menu");
        }
        ASSERT_TRUE(Settle());
        if (driver->ScaleOf("popupWindow").x > 0) m().HidePopUp();
        if (m().registrationOffer.Offered() != -1) {
            // The stop of "Continue" offers the registration: one tap.
            ASSERT_TRUE(driver->RunUntil([&] { return driver->ScaleOf("popupWindowAsk").x >= 1; }, 20000));
            ASSERT_TRUE(driver->Tap("popupAskYes"));
        } else if (m().continuePlay.RegistrationOpenedToday()) {
            const auto& list = m().events.tournamentList1;
            for (std::size_t b = 0; b < list.size(); ++b) {
                if (list[b]->day - 3 != Manager::day || list[b]->open != 1) continue;
                const DateTextFunction text = [](int32_t p) { return DateText::GetDateText(p); };
                EventRegistration(m().competitions, m().myTeam, static_cast<int32_t>(b), text);
                break;
            }
        }
        ASSERT_TRUE(Calm());
    }

    // One press of "Next Day" and the day to its end; the results of a match the settings
    // played are left as soon as they show.
    void PressNextDay() {
        const int32_t before = Manager::day;
        ASSERT_TRUE(driver->Tap("nextDayButton"));
        ASSERT_TRUE(driver->RunUntil(
            [&] {
                if (m().screens.currentMenu == "results" && !m().screens.transition) {
                    m().SwitchMenu("menu");
                }
                return !Manager::nextDay;
            },
            kDayBudget));
        ASSERT_EQ(Manager::day, before + 1);
    }

    // The rest of a day by hand: a veto on the board (the first open maps, then skip), the
    // results left for the main menu.
    void FinishDayByHand() {
        bool boardIn = false;
        ASSERT_TRUE(driver->RunUntil(
            [&] {
                if (m().screens.transition) return false;
                if (m().vetoScreen.match != nullptr && m().screens.currentMenu == "pickban") {
                    if (!boardIn) {
                        boardIn = true;
                        EXPECT_TRUE(driver->Tap("pbToMaps"));
                        return false;
                    }
                    if (m().vetoScreen.banCounter < 6) {
                        const std::vector<LayoutHandle> maps =
                            platform.layout.FindAll(m().layout["pbMaps"], "pbMap");
                        int map = 0;
                        while (m().vetoScreen.Taken(map)) ++map;
                        // Refused while the board is still coming in: tried again next frame.
                        driver->Tap(maps[static_cast<std::size_t>(map)]);
                        return false;
                    }
                    if (driver->ScaleOf("popupWindowAsk").x >= 1) {
                        EXPECT_TRUE(driver->Tap("popupAskYes"));
                    }
                    return false;
                }
                boardIn = false;
                if (m().screens.currentMenu == "results") m().SwitchMenu("menu");
                return !Manager::nextDay;
            },
            kDayBudget));
    }

    // "Continue", run until it stops by itself.
    ContinuePlay::Stop Continue() {
        EXPECT_TRUE(driver->Tap("continueButton"));
        EXPECT_TRUE(driver->RunUntil([&] { return !m().continuePlay.Running(); }, 4 * kDayBudget));
        return m().continuePlay.LastStop();
    }

    // The coach vetoes and the matches are skipped.
    void CoachAndSkip() {
        m().pace.TurnMatches(+1);
        m().pace.TurnVeto(+1);
    }

    // Every record of the career as the save writes it, by name.
    std::map<std::string, std::string> Records() {
        EXPECT_TRUE(m().SaveGame().Ok());
        std::map<std::string, std::string> records;
        const Status listed =
            platform.settings->ForEachRecord("", [&](std::string_view name, std::span<const uint8_t> bytes) {
                records[std::string(name)] = std::string(bytes.begin(), bytes.end());
            });
        EXPECT_TRUE(listed.Ok()) << listed.error;
        return records;
    }

    test::TempFolder folder;
    Platform platform;
    std::unique_ptr<Manager> manager;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<CareerAutopilot> autopilot;
};

class Pace : public test::GameFixture {
protected:
    std::unique_ptr<PacedGame> NewGame() {
        auto game = std::make_unique<PacedGame>(ShippedUiData(), ShippedWorld());
        EXPECT_TRUE(game->autopilot->Begin(std::nullopt));
        game->Resolve();
        return game;
    }
};

// Two careers hold the same records, byte for byte.
void ExpectSameRecords(const std::map<std::string, std::string>& continued,
                       const std::map<std::string, std::string>& pressed) {
    ASSERT_EQ(continued.size(), pressed.size());
    for (const auto& [name, bytes] : continued) {
        ASSERT_TRUE(pressed.count(name)) << name;
        EXPECT_EQ(bytes, pressed.at(name)) << name;
    }
}

// Days played by "Continue" (here with the coach and "always skip", so that the user's
// matches are played too) give the same career as the same days pressed one by one.
TEST_F(Pace, ContinueGivesTheCareerOfTheSameDaysPressedOneByOne) {
    std::map<std::string, std::string> continued;
    int32_t lastDay = 0;
    std::vector<ContinuePlay::Stop> stops;
    {
        auto game = NewGame();
        game->CoachAndSkip();
        while (Manager::day < 46) {
            stops.push_back(game->Continue());
            game->Resolve();
        }
        lastDay = Manager::day;
        EXPECT_GT(game->m().history.matchesPlayed, 0);
        continued = game->Records();
    }
    ASSERT_FALSE(stops.empty());
    std::map<std::string, std::string> pressed;
    {
        auto game = NewGame();
        game->CoachAndSkip();
        while (Manager::day < lastDay) {
            game->PressNextDay();
            game->Resolve();
        }
        pressed = game->Records();
    }
    ExpectSameRecords(continued, pressed);
}

// At the defaults too, where it stops before the user's matches and at results and the player
// plays those days by hand, the career is the one of the same days pressed one by one.
TEST_F(Pace, AtTheDefaultsContinueAndThePlayersOwnDaysGiveTheCareerOfNextDay) {
    std::map<std::string, std::string> continued;
    int32_t lastDay = 0;
    {
        auto game = NewGame();
        while (Manager::day < 40) {
            const ContinuePlay::Stop stop = game->Continue();
            if (Manager::nextDay) {
                game->FinishDayByHand();
            } else if (stop == ContinuePlay::Stop::UserMatch) {
                game->Resolve();
                ASSERT_TRUE(game->driver->Tap("nextDayButton"));
                game->FinishDayByHand();
            }
            game->Resolve();
        }
        lastDay = Manager::day;
        EXPECT_GT(game->m().history.matchesPlayed, 0);
        continued = game->Records();
    }
    std::map<std::string, std::string> pressed;
    {
        auto game = NewGame();
        while (Manager::day < lastDay) {
            ASSERT_TRUE(game->driver->Tap("nextDayButton"));
            game->FinishDayByHand();
            game->Resolve();
        }
        pressed = game->Records();
    }
    ExpectSameRecords(continued, pressed);
}

// With every result shown, the first result of another club's match stops it: the screen
// waits for the player.
TEST_F(Pace, ContinueStopsAtResultsTheSettingShows) {
    auto game = NewGame();
    game->CoachAndSkip();
    Manager::skipResults = 0;
    game->m().pace.TurnVeto(-1);  // the player vetoes again, so results are not left at once
    game->m().pace.TurnMatches(-1);
    EXPECT_FALSE(game->m().pace.CoachPlaysMatches());
    const ContinuePlay::Stop stop = game->Continue();
    EXPECT_TRUE(stop == ContinuePlay::Stop::Results || stop == ContinuePlay::Stop::UserMatch)
        << static_cast<int>(stop);
    if (stop == ContinuePlay::Stop::Results) {
        EXPECT_EQ(game->m().screens.currentMenu, "results");
        EXPECT_TRUE(Manager::nextDay);
    }
    game->FinishDayByHand();
}

// At the defaults "Continue" stops when registration opens, before the day of a match of the
// user's team, and on the first day of a month with the sponsor offers.
TEST_F(Pace, ContinueStopsForRegistrationTheUsersMatchAndTheSponsorOffers) {
    auto game = NewGame();
    Manager& m = game->m();
    std::map<ContinuePlay::Stop, int> seen;
    for (int run = 0; run < 40 && Manager::day < 70; ++run) {
        const int32_t before = Manager::day;
        const ContinuePlay::Stop stop = game->Continue();
        ++seen[stop];
        EXPECT_FALSE(m.continueButton.Running());
        EXPECT_EQ(game->driver->Text("continueButtonCaption"), "Continue");
        switch (stop) {
            case ContinuePlay::Stop::Registration:
                EXPECT_TRUE(m.continuePlay.RegistrationOpenedToday());
                break;
            case ContinuePlay::Stop::UserMatch:
                // Stopped before the match day, for the player to press "Next Day"; or at the
                // veto of a match nobody could foresee, which the player makes.
                if (Manager::nextDay) {
                    EXPECT_EQ(m.screens.currentMenu, "pickban");
                    ASSERT_NE(m.vetoScreen.match, nullptr);
                    game->FinishDayByHand();
                } else {
                    EXPECT_TRUE(m.continuePlay.UserPlaysTomorrow());
                    EXPECT_EQ(m.screens.currentMenu, "menu");
                    ASSERT_TRUE(game->autopilot->PlayDay());
                }
                break;
            case ContinuePlay::Stop::Question:
                EXPECT_EQ(m.screens.currentMenu, "sponsor");
                EXPECT_EQ((Manager::day - 1) % 30, 0);
                break;
            default:
                ADD_FAILURE() << "stopped for " << static_cast<int>(stop) << " on day " << Manager::day;
        }
        if (stop != ContinuePlay::Stop::UserMatch) {
            EXPECT_GT(Manager::day, before);
        }
        game->Resolve();
    }
    EXPECT_GT(seen[ContinuePlay::Stop::Registration], 0);
    EXPECT_GT(seen[ContinuePlay::Stop::UserMatch], 0);
    EXPECT_GT(seen[ContinuePlay::Stop::Question], 0);
}

// "Continue" until it stops for a registration; the other stops are met as a player would.
bool ContinueToRegistration(PacedGame& game) {
    for (int run = 0; run < 40; ++run) {
        const ContinuePlay::Stop stop = game.Continue();
        if (stop == ContinuePlay::Stop::Registration) return true;
        if (stop == ContinuePlay::Stop::UserMatch) {
            if (Manager::nextDay) {
                game.FinishDayByHand();
            } else if (!game.autopilot->PlayDay()) {
                return false;
            }
        }
        game.Resolve();
    }
    return false;
}

// The stop for a registration offers it over the main menu with the event's facts: "Register"
// enters the club in one tap and says nothing more, "Continue" plays on without it, and the
// close icon leaves everything as it was. The offer speaks the player's language.
TEST_F(Pace, AStopForRegistrationOffersItInOneTap) {
    struct Case {
        const char* button;
        bool registered;
        bool continues;
    };
    for (const Case& c : {Case{"popupAskYes", true, false}, Case{"popupAskNo", false, true},
                          Case{"popupAskClose", false, false}}) {
        SCOPED_TRACE(c.button);
        auto game = NewGame();
        Manager& m = game->m();
        ASSERT_TRUE(ContinueToRegistration(*game));
        const int32_t event = m.continuePlay.RegistrationOpeningToday();
        ASSERT_NE(event, -1);
        EXPECT_EQ(m.registrationOffer.Offered(), event);
        ASSERT_TRUE(game->driver->RunUntil([&] { return game->driver->ScaleOf("popupWindowAsk").x >= 1; }, 20000));
        const Tournament& offered = *m.events.At(event);
        const std::string text = game->driver->Text("popupAskText");
        for (const std::string& fact : {offered.title, offered.type, FormatMoney(offered.prizePool),
                                        DateText::GetDateText(offered.day - Manager::day)}) {
            EXPECT_NE(text.find(fact), std::string::npos) << fact << " in " << text;
        }
        EXPECT_EQ(game->driver->Text("popupAskYesCaption"), "Register");
        EXPECT_EQ(game->driver->Text("popupAskNoCaption"), "Continue");
        const int32_t day = Manager::day;
        const std::string nextMatch = game->driver->Text("mainNextMatch");

        ASSERT_TRUE(game->driver->Tap(c.button));
        EXPECT_EQ(m.myTeam->currentTournament == event, c.registered);
        if (c.continues) {
            EXPECT_TRUE(game->driver->RunUntil([&] { return Manager::day > day; }, kDayBudget));
            game->driver->RunUntil([&] { return !m.continuePlay.Running(); }, 4 * kDayBudget);
            EXPECT_NE(m.myTeam->currentTournament, event);
            continue;
        }
        ASSERT_TRUE(game->Calm());
        EXPECT_EQ(m.registrationOffer.Offered(), -1);
        EXPECT_FALSE(m.continuePlay.Running());
        EXPECT_EQ(Manager::day, day);
        EXPECT_EQ(m.screens.currentMenu, "menu");
        EXPECT_EQ(game->driver->ScaleOf("popupWindow").x, 0) << "a registration needs no message";
        if (c.registered) {
            EXPECT_NE(game->driver->Text("mainNextMatch"), nextMatch) << "the main menu names the match";
            continue;
        }
        struct Said {
            Language language;
            const char* opening;
            const char* yes;
            const char* no;
        };
        for (const Said& said : {Said{Language::Russian, "Открыта регистрация: ", "Записаться", "Продолжить"},
                                 Said{Language::German, "Anmeldung offen: ", "Anmelden", "Weiter"}}) {
            TranslateObject::language = said.language;
            m.registrationOffer.Offer(event);
            ASSERT_TRUE(game->Settle());
            EXPECT_EQ(game->driver->Text("popupAskText").rfind(said.opening + offered.title, 0), 0u)
                << game->driver->Text("popupAskText");
            EXPECT_EQ(game->driver->Text("popupAskYesCaption"), said.yes);
            EXPECT_EQ(game->driver->Text("popupAskNoCaption"), said.no);
            ASSERT_TRUE(game->driver->Tap("popupAskClose"));
            ASSERT_TRUE(game->Calm());
        }
        TranslateObject::language = Language::English;
        EXPECT_EQ(m.myTeam->currentTournament == event, false);
    }
}

// A new stage stops it at the team choice, and the end of the calendar at the summary (the
// coach plays the user's matches meanwhile).
TEST_F(Pace, ContinueStopsAtAStageChangeAndAtTheEndOfTheCalendar) {
    auto game = NewGame();
    Manager& m = game->m();
    game->CoachAndSkip();
    CareerState::stagexp = 499'000;
    EXPECT_EQ(game->Continue(), ContinuePlay::Stop::StageChange);
    EXPECT_EQ(m.continuePlay.DaysPlayed(), 1);
    EXPECT_EQ(m.screens.currentMenu, "teamchoice");
    game->Resolve();

    Manager::day = m.events.LastMatchDay() - 1;
    EXPECT_EQ(game->Continue(), ContinuePlay::Stop::CalendarEnd);
    EXPECT_EQ(m.screens.currentMenu, "careerend");
}

// The button (now "Stop"), a tap elsewhere on the main menu and the back action each stop it
// after the day under way.
TEST_F(Pace, StopTheButtonATapElsewhereOrBackEndsItAfterTheDayUnderWay) {
    auto game = NewGame();
    Manager& m = game->m();
    game->CoachAndSkip();
    const std::function<void()> ways[] = {
        [&] { EXPECT_TRUE(game->driver->Tap("continueButton")); },
        [&] { EXPECT_TRUE(game->driver->Tap("continueCatcher")); },
        [&] { m.screens.Back(); },
    };
    for (const auto& stop : ways) {
        // The tap starts the first day at once; the stop comes while it is under way.
        const int32_t day = Manager::day + 1;
        ASSERT_TRUE(game->driver->Tap("continueButton"));
        ASSERT_TRUE(m.continuePlay.Running());
        EXPECT_EQ(game->driver->Text("continueButtonCaption"), "Stop");
        stop();
        ASSERT_TRUE(game->driver->RunUntil([&] { return !m.continuePlay.Running(); }, kDayBudget));
        EXPECT_EQ(Manager::day, day);
        EXPECT_EQ(m.continuePlay.DaysPlayed(), 1);
        EXPECT_EQ(game->driver->Text("continueButtonCaption"), "Continue");
        EXPECT_EQ(m.platform.scheduler.TimeScale(), 1.0f);
        // The back action asked nothing: no question to save and quit.
        EXPECT_EQ(game->driver->ScaleOf("popupWindowAsk").x, 0.0f);
        game->Resolve();
    }
}

// ---- Watching ----

// The game on the day before the user's first match, through the days the autopilot plays.
void PlayToTheDayBeforeTheFirstMatch(PacedGame& game) {
    Manager& m = game.m();
    for (int d = 0; d < 120 && !m.continuePlay.UserPlaysTomorrow(); ++d) {
        ASSERT_TRUE(game.autopilot->PlayDay());
    }
    ASSERT_TRUE(m.continuePlay.UserPlaysTomorrow());
    ASSERT_TRUE(game.Calm());
}

// The game on the veto screen of the user's first match.
void PlayToTheFirstVeto(PacedGame& game, const std::function<void()>& beforeTheDay = {}) {
    Manager& m = game.m();
    PlayToTheDayBeforeTheFirstMatch(game);
    if (beforeTheDay) beforeTheDay();
    ASSERT_TRUE(game.driver->Tap("nextDayButton"));
    ASSERT_TRUE(game.driver->RunUntil(
        [&] { return m.screens.currentMenu == "pickban" && !m.screens.transition; }, kDayBudget));
}

// Bans and picks the first open maps on the board, then answers "Watch".
void VetoAndWatch(PacedGame& game) {
    Manager& m = game.m();
    ASSERT_TRUE(game.driver->Tap("pbToMaps"));
    ASSERT_TRUE(game.Settle());
    const std::vector<LayoutHandle> maps =
        m.platform.layout.FindAll(m.layout["pbMaps"], "pbMap");
    while (m.vetoScreen.banCounter < 6) {
        int map = 0;
        while (m.vetoScreen.Taken(map)) ++map;
        ASSERT_TRUE(game.driver->Tap(maps[static_cast<std::size_t>(map)]));
    }
    ASSERT_TRUE(game.driver->RunUntil([&] { return game.driver->ScaleOf("popupWindowAsk").x >= 1; }, 2000));
    ASSERT_TRUE(game.driver->Tap("popupAskNo"));
    ASSERT_TRUE(game.driver->RunUntil(
        [&] {
            return m.screens.currentMenu == "match" && !m.screens.transition &&
                   game.driver->ScaleOf("popupWindowAsk").x == 0;
        },
        2000));
}

// A kill feed line as it was shown: the round, the killer and the victim.
struct FeedLine {
    std::string round;
    std::string killer;
    std::string victim;
    friend bool operator==(const FeedLine&, const FeedLine&) = default;
};

struct Watched {
    std::vector<FeedLine> feed;
    std::vector<uint8_t> rounds1;
    std::vector<uint8_t> rounds2;
    uint8_t winner = 0;
    int64_t frames = 0;
    std::map<std::string, std::string> records;
};

// Watches the user's first match at `speed` (1: the buttons are not touched) to its results.
Watched WatchAt(PacedGame& game, int speed) {
    Watched watched;
    Manager& m = game.m();
    PlayToTheFirstVeto(game);
    VetoAndWatch(game);
    if (speed != 1) {
        EXPECT_TRUE(game.driver->Tap("matchSpeed" + std::to_string(speed)));
    }
    EXPECT_EQ(m.platform.scheduler.TimeScale(), static_cast<float>(speed));
    const std::vector<LayoutHandle> lines = m.platform.layout.FindAll(m.layout["killFeed"], "kills");
    std::vector<bool> shown(lines.size(), false);
    const int64_t start = game.driver->FramesRun();
    EXPECT_TRUE(game.driver->RunUntil(
        [&] {
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const bool now = m.platform.layout.ActiveInHierarchy(lines[k]);
                if (now && !shown[k]) {
                    const LayoutHandle killer = m.platform.layout.Find(lines[k], "player1s");
                    const LayoutHandle victim = m.platform.layout.Find(lines[k], "player2s");
                    watched.feed.push_back({game.driver->Text("roundNumber"),
                                            m.platform.layout.Get(killer)->text,
                                            m.platform.layout.Get(victim)->text});
                }
                shown[k] = now;
            }
            return m.screens.currentMenu == "results";
        },
        kDayBudget));
    watched.frames = game.driver->FramesRun() - start;
    const Match* match = m.dayAdvance.CurrentMatch();
    EXPECT_NE(match, nullptr);
    if (match != nullptr) {
        watched.rounds1 = match->maproundst1;
        watched.rounds2 = match->maproundst2;
        watched.winner = match->winner;
    }
    EXPECT_EQ(m.platform.scheduler.TimeScale(), 1.0f);
    m.SwitchMenu("menu");
    EXPECT_TRUE(game.driver->RunUntil([&] { return !Manager::nextDay; }, kDayBudget));
    watched.records = game.Records();
    return watched;
}

// The speed is the clock's: at 4x the same match, kill for kill, in about a quarter of the
// frames; the speed chosen is kept in the settings.
TEST_F(Pace, AMatchWatchedAt4xIsTheMatchWatchedAt1x) {
    Watched normal;
    {
        auto game = NewGame();
        normal = WatchAt(*game, 1);
    }
    Watched fast;
    {
        auto game = NewGame();
        fast = WatchAt(*game, 4);
        EXPECT_EQ(game->platform.settings->GetInt(PaceSettings::kSpeedKey, 0), 4);
        EXPECT_EQ(PaceSettings(*game->platform.settings, nullptr).Speed(), 4);
    }
    ASSERT_FALSE(normal.feed.empty());
    EXPECT_EQ(fast.feed, normal.feed);
    EXPECT_EQ(fast.rounds1, normal.rounds1);
    EXPECT_EQ(fast.rounds2, normal.rounds2);
    EXPECT_EQ(fast.winner, normal.winner);
    EXPECT_EQ(fast.records, normal.records);
    EXPECT_LT(fast.frames * 3, normal.frames);
}

// Pause stops the clock until a speed is tapped.
TEST_F(Pace, PauseHoldsTheMatchUntilASpeedIsTapped) {
    auto game = NewGame();
    Manager& m = game->m();
    PlayToTheFirstVeto(*game);
    VetoAndWatch(*game);
    ASSERT_TRUE(game->driver->Tap("matchPause"));
    EXPECT_EQ(m.platform.scheduler.TimeScale(), 0.0f);
    const std::string round = game->driver->Text("roundNumber");
    const std::string score = game->driver->Text("rounds1") + game->driver->Text("rounds2");
    game->driver->RunFrames(2000);
    EXPECT_EQ(game->driver->Text("roundNumber"), round);
    EXPECT_EQ(game->driver->Text("rounds1") + game->driver->Text("rounds2"), score);
    ASSERT_TRUE(game->driver->Tap("matchSpeed2"));
    EXPECT_EQ(m.platform.scheduler.TimeScale(), 2.0f);
    ASSERT_TRUE(game->driver->Tap("matchToResult"));
    ASSERT_TRUE(game->driver->RunUntil([&] { return m.screens.currentMenu == "results"; }, kDayBudget));
    m.SwitchMenu("menu");
    ASSERT_TRUE(game->driver->RunUntil([&] { return !Manager::nextDay; }, kDayBudget));
}

// "To the result" in the middle of a round: the match is played out unseen and its results
// open; every map's score is decided, every statistics line counts the map's rounds, the
// kills of one side are the deaths of the other, and the stored record holds the same scores.
TEST_F(Pace, ToTheResultPlaysTheRestUnseenAndCountsTheRoundUnderWayOnce) {
    auto game = NewGame();
    Manager& m = game->m();
    PlayToTheFirstVeto(*game);
    VetoAndWatch(*game);
    ASSERT_TRUE(game->driver->Tap("matchSpeed4"));
    Match* match = m.dayAdvance.CurrentMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(game->driver->RunUntil(
        [&] { return game->driver->Text("roundNumber") == "Round 5/30" && match->roundGoing; },
        kDayBudget));
    const int32_t records = m.matchSave.GetIndex();
    const int32_t played = m.history.matchesPlayed;
    ASSERT_TRUE(game->driver->Tap("matchToResult"));
    ASSERT_TRUE(game->driver->RunUntil([&] { return m.screens.currentMenu == "results"; }, 200));
    EXPECT_EQ(m.platform.scheduler.TimeScale(), 1.0f);
    EXPECT_FALSE(match->matchGoing);
    EXPECT_EQ(m.matchSave.GetIndex(), records + 1);
    EXPECT_EQ(m.history.matchesPlayed, played + 1);

    ASSERT_FALSE(match->maproundst1.empty());
    int won1 = 0;
    int won2 = 0;
    for (std::size_t n = 0; n < match->maproundst1.size(); ++n) {
        const int a = match->maproundst1[n];
        const int b = match->maproundst2[n];
        EXPECT_TRUE(std::max(a, b) >= 16) << "map " << n << ": " << a << ":" << b;
        (a > b ? won1 : won2) += 1;
        int kills1 = 0, deaths1 = 0, kills2 = 0, deaths2 = 0;
        for (int p = 0; p < 10; ++p) {
            const Stat& line = match->playerStats[10 * n + static_cast<std::size_t>(p)];
            EXPECT_EQ(line.rounds, a + b) << line.nickname;
            (p < 5 ? kills1 : kills2) += line.kills;
            (p < 5 ? deaths1 : deaths2) += line.deaths;
        }
        EXPECT_EQ(kills1, deaths2);
        EXPECT_EQ(kills2, deaths1);
    }
    const int maps = won1 + won2;
    EXPECT_EQ(match->winner, won1 > won2 ? maps : maps + 5);
    m.SwitchMenu("menu");
    ASSERT_TRUE(game->driver->RunUntil([&] { return !Manager::nextDay; }, kDayBudget));
}

// ---- The coach and the question's settings ----

// With the coach deciding the board comes in and fills by the coach's rule, and the question
// is still asked; with "always skip" as well no veto screen is seen and the match is played.
TEST_F(Pace, TheCoachVetoesOnTheBoardOrWithAlwaysSkipWithoutAnyScreen) {
    {
        auto game = NewGame();
        Manager& m = game->m();
        PlayToTheFirstVeto(*game, [&] { m.pace.TurnVeto(+1); });
        ASSERT_TRUE(game->driver->RunUntil([&] { return game->driver->ScaleOf("popupWindowAsk").x >= 1; },
                                           4000));
        Match& match = *m.vetoScreen.match;
        const Team& theirs = match.playerTeam == 1 ? *match.team2 : *match.team1;
        // The user's first ban: the opponent's most practised map (practice as it was before
        // the veto; a veto changes none).
        int best = 0;
        for (int map = 1; map < kMapCount; ++map) {
            if (theirs.GetMap(static_cast<Map>(map)) > theirs.GetMap(static_cast<Map>(best))) best = map;
        }
        EXPECT_EQ(match.pickbans.at(0), best);
        EXPECT_EQ(match.pickbans.size(), 7u);
        EXPECT_TRUE(game->driver->Shown("pbMaps"));
        EXPECT_LT(game->driver->PositionOf("pbMaps").y, VetoScreen::kParkedOut);
        ASSERT_TRUE(game->driver->Tap("popupAskYes"));
        ASSERT_TRUE(game->driver->RunUntil([&] { return m.screens.currentMenu == "results"; }, kDayBudget));
        m.SwitchMenu("menu");
        ASSERT_TRUE(game->driver->RunUntil([&] { return !Manager::nextDay; }, kDayBudget));
    }
    {
        auto game = NewGame();
        Manager& m = game->m();
        PlayToTheDayBeforeTheFirstMatch(*game);
        game->CoachAndSkip();
        const int32_t played = m.history.matchesPlayed;
        bool vetoSeen = false;
        ASSERT_TRUE(game->driver->Tap("nextDayButton"));
        ASSERT_TRUE(game->driver->RunUntil(
            [&] {
                vetoSeen = vetoSeen || game->driver->Shown("pickbansUI") ||
                           game->driver->ScaleOf("popupWindowAsk").x > 0;
                if (m.screens.currentMenu == "results" && !m.screens.transition) m.SwitchMenu("menu");
                return !Manager::nextDay;
            },
            kDayBudget));
        EXPECT_FALSE(vetoSeen);
        EXPECT_GT(m.history.matchesPlayed, played);
    }
}

// "Always watch" answers the question with the match screen; at the defaults nothing of the
// pace is stored.
TEST_F(Pace, AlwaysWatchOpensTheMatchWithoutAskingAndTheDefaultsStoreNothing) {
    auto game = NewGame();
    Manager& m = game->m();
    EXPECT_FALSE(game->platform.settings->HasKey(PaceSettings::kMatchesKey));
    EXPECT_FALSE(game->platform.settings->HasKey(PaceSettings::kVetoKey));
    EXPECT_FALSE(game->platform.settings->HasKey(PaceSettings::kSpeedKey));
    PlayToTheFirstVeto(*game, [&] { m.pace.TurnMatches(-1); });  // ask -> always watch
    ASSERT_EQ(m.pace.MatchesSetting(), PaceSettings::Matches::AlwaysWatch);
    ASSERT_TRUE(game->driver->Tap("pbToMaps"));
    ASSERT_TRUE(game->Settle());
    const std::vector<LayoutHandle> maps = m.platform.layout.FindAll(m.layout["pbMaps"], "pbMap");
    while (m.vetoScreen.banCounter < 6) {
        int map = 0;
        while (m.vetoScreen.Taken(map)) ++map;
        ASSERT_TRUE(game->driver->Tap(maps[static_cast<std::size_t>(map)]));
    }
    ASSERT_TRUE(game->driver->RunUntil(
        [&] { return m.screens.currentMenu == "match" && !m.screens.transition; }, 2000));
    EXPECT_EQ(game->driver->ScaleOf("popupWindowAsk").x, 0.0f);
    EXPECT_FALSE(m.dayAdvance.CurrentMatch()->skip);
    ASSERT_TRUE(game->driver->Tap("matchToResult"));
    ASSERT_TRUE(game->driver->RunUntil([&] { return m.screens.currentMenu == "results"; }, kDayBudget));
    m.SwitchMenu("menu");
    ASSERT_TRUE(game->driver->RunUntil([&] { return !Manager::nextDay; }, kDayBudget));
}

}  // namespace
}  // namespace quillor

namespace quillor {
namespace {

// The rows of the pace and the background's motion turn with their arrows, say their values
// in the current language, and keep them in the store; the settings read them back at the
// next start.
TEST_F(Pace, TheSettingsRowsTurnWithTheirArrowsInEveryLanguage) {
    auto game = NewGame();
    Manager& m = game->m();
    m.SwitchMenu("settings");
    ASSERT_TRUE(game->Settle());
    struct Turn {
        const char* arrow;
        const char* label;
        const char* english;
        const char* russian;
        const char* german;
    };
    const Turn turns[] = {
        {"paceMatchesRight", "paceMatchesText", "Always skip", "Всегда пропускать", "Immer überspringen"},
        {"paceMatchesRight", "paceMatchesText", "Always watch", "Всегда смотреть", "Immer ansehen"},
        {"paceMatchesRight", "paceMatchesText", "Ask", "Спрашивать", "Fragen"},
        {"paceMatchesLeft", "paceMatchesText", "Always watch", "Всегда смотреть", "Immer ansehen"},
        {"paceVetoRight", "paceVetoText", "The coach decides", "Решает тренер", "Trainer entscheidet"},
        {"paceVetoLeft", "paceVetoText", "I decide", "Решаю я", "Ich entscheide"},
        {"paceVetoLeft", "paceVetoText", "The coach decides", "Решает тренер", "Trainer entscheidet"},
        {"motionRight", "motionText", "Off", "Выкл.", "Aus"},
        {"motionRight", "motionText", "On", "Вкл.", "An"},
        {"motionLeft", "motionText", "Off", "Выкл.", "Aus"},
        {"motionRight", "motionCaption", "Background Motion", "Движение фона", "Bewegter Hintergrund"},
        {"motionLeft", "paceMatchesCaption", "Matches", "Матчи", "Spiele"},
    };
    for (const Turn& turn : turns) {
        TranslateObject::language = Language::English;
        ASSERT_TRUE(game->driver->Tap(turn.arrow)) << turn.arrow;
        EXPECT_EQ(game->driver->Text(turn.label), turn.english);
        ASSERT_TRUE(game->driver->Tap("languageRight"));
        EXPECT_EQ(game->driver->Text(turn.label), turn.russian);
        ASSERT_TRUE(game->driver->Tap("languageRight"));
        EXPECT_EQ(game->driver->Text(turn.label), turn.german);
        ASSERT_TRUE(game->driver->Tap("languageRight"));
    }
    // The background stands still at once, and stays so at the next start.
    EXPECT_FALSE(m.platform.scheduler.AmbientMotion());
    EXPECT_TRUE(m.platform.scheduler.AmbientResting());
    EXPECT_EQ(game->platform.settings->GetInt(PaceSettings::kMotionKey, -1), 0);
    Scheduler another;
    const PaceSettings still(*game->platform.settings, nullptr, &another);
    EXPECT_FALSE(still.Motion());
    EXPECT_TRUE(another.AmbientResting());
    EXPECT_EQ(game->platform.settings->GetInt(PaceSettings::kMatchesKey, -1), 2);
    EXPECT_EQ(game->platform.settings->GetInt(PaceSettings::kVetoKey, -1), 1);
    const PaceSettings again(*game->platform.settings, nullptr);
    EXPECT_EQ(again.MatchesSetting(), PaceSettings::Matches::AlwaysWatch);
    EXPECT_EQ(again.VetoSetting(), PaceSettings::Veto::Coach);
    EXPECT_TRUE(again.CoachPlaysMatches());
    EXPECT_EQ(again.AutoAnswer(), 0);  // watch
}

}  // namespace
}  // namespace quillor
