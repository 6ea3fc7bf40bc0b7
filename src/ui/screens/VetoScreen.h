#pragma once
// The veto screen ("pickban"). The screen has two faces: a head-to-head card comparing one
// player of each team, and a board of the seven maps that slides in over the card, on which
// the user bans and picks while the computer answers every action at once. The veto's rules
// are UserVeto's (the match engine's); the screen passes the user's taps in and shows what
// they did: a ban or pick marker on every map an action took, and what the next tap does.
// After the sixth action the remaining map is the decider, and a question asks whether to
// watch the match or skip it; the answer starts the match and leads to the match screen.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "match/UserVeto.h"
#include "platform/LayoutTree.h"
#include "platform/Scheduler.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class IconTables;
class Match;
class MatchRecords;
class MatchView;
class Player;
class Players;
class RandomSource;
class Screens;
class Team;

class VetoScreen {
public:
    // One side of the head-to-head card: the player's portrait, names, flag, role and
    // strength with the arrow that says who is stronger, and the values of the figures' rows.
    struct CardParts {
        LayoutHandle portrait;
        LayoutHandle nickname;
        LayoutHandle teamName;
        LayoutHandle flag;
        LayoutHandle role;
        LayoutHandle strength;
        LayoutHandle up;
        LayoutHandle down;
        LayoutHandle rating;
        LayoutHandle kpr;
        LayoutHandle dpr;
        LayoutHandle impact;
        LayoutHandle kast;
        LayoutHandle value;
        LayoutHandle mvp;
        LayoutHandle evp;
        LayoutHandle trophies;
    };
    // What a map tile says beside the map: the two teams' practice levels there, the user's
    // team's condition on it against the opponent's strength figure (the numbers the match's
    // duels weigh), both teams' maps won and lost there in the last 90 days (a row shown only
    // when either played it), each pair coloured by who is ahead, and who banned or picked
    // the map, or that it is the decider.
    struct TileParts {
        LayoutHandle practiceCaption;
        LayoutHandle practiceOurs;
        LayoutHandle practiceTheirs;
        LayoutHandle strengthCaption;
        LayoutHandle strengthOurs;
        LayoutHandle strengthTheirs;
        LayoutHandle recordCaption;
        LayoutHandle recordOurs;
        LayoutHandle recordVs;
        LayoutHandle recordTheirs;
        LayoutHandle takenBy;
    };
    // The screen's objects: the two sides of the card, the map board with its shade, its two
    // turn lines (whose action, which of the six, the format) and each map's tile figures and
    // ban and pick marks, the return button and the description panel with a line on each
    // figure of the card.
    struct Parts {
        std::array<CardParts, 2> cards;
        LayoutHandle shade;
        LayoutHandle board;
        LayoutHandle nextBan;
        LayoutHandle nextPick;
        std::vector<LayoutHandle> bans;
        std::vector<LayoutHandle> picks;
        std::vector<TileParts> tiles;
        LayoutHandle legend;
        LayoutHandle returnButton;
        LayoutHandle description;
        std::vector<LayoutHandle> figureLines;
    };
    // Builds the veto screen on its panel: the card, its buttons, the board parked above the
    // screen and the description panel.
    static void Build(GameLayout& g, LayoutHandle pickbansUI);

    // Gives the user's team (whose map values the computer's bans go against); may give null.
    using TeamSource = std::function<std::shared_ptr<Team>()>;
    // Starts a vetoed match: the watch-or-skip answer, skip = true for a skipped match.
    using MatchStart = std::function<uint8_t(Match& match, bool skip)>;

    // All references must outlive the screen. `random` is the game's random source (the
    // computer's picks and the advertisement draw); `matchView` is the match screen, whose
    // kill feed the veto start clears; `pool` and `records` give the card's 90-day figures.
    // Registers the "pickban" drawer with the screens.
    VetoScreen(GameLayout& layout, Scheduler& scheduler, Screens& screens, const IconTables& icons,
               RandomSource& random, MatchView& matchView, TeamSource myTeam, const Players& pool,
               const MatchRecords& records);
    ~VetoScreen();
    VetoScreen(const VetoScreen&) = delete;
    VetoScreen& operator=(const VetoScreen&) = delete;

    // The user's veto (its rules and state), the actions it has taken so far (0-6), the
    // players the card shows, and the match.
    UserVeto veto;
    const uint8_t& banCounter = veto.banCounter;
    uint8_t u1 = 0;
    uint8_t u2 = 0;
    Match* match = nullptr;

    // The veto, shown as it goes. StartPick opens it for a match whose own StartPick has run.
    // ChooseMap is the user's tap on a map; Ban and Pick are one action of the user, BanCPU and
    // PickCPU the computer's answer. Taps on taken maps and after the sixth action do nothing.
    void StartPick(Match& vetoed);
    void ChooseMap(int map);
    void Ban(int map);
    void Pick(int map);
    void BanCPU();
    void PickCPU();
    bool Taken(int map) const;

    // The head-to-head card, and the buttons that show each team's next player.
    void PickBanRefresh();
    void ChangePlayerTeam1();
    void ChangePlayerTeam2();

    // The map board sliding in over the card and back out; each needs the screen lock free and
    // the board in its parked place, and holds the lock while it moves. The description panel
    // opens and closes beside the lock.
    void PBPlayersToMaps();
    void PBMapsToPlayers();
    void PBMoreInfo();
    void PBCoverInfo();

    // Wiring: ChooseMap:<0-6>, ChangePlayerTeam1, ChangePlayerTeam2, PBPlayersToMaps,
    // PBMapsToPlayers, PBMoreInfo, PBCoverInfo.
    void RegisterActions(ActionRouter& router);

    // How the answer to the question starts the match; Match::SimulateMatch unless replaced.
    void SetMatchStart(MatchStart start) { matchStart_ = std::move(start); }
    // Answers the watch-or-skip question in the player's place when it gives 1 (skip) or 0
    // (watch); -1, or no function, asks.
    std::function<int()> autoAnswer;

    // Stops the slides and the panel; a stopped slide gives the lock and the clock speed back.
    void StopRoutines();

    // Board places: parked above (out) beyond kParkedOut, parked down (in) below kParkedIn.
    static constexpr float kParkedOut = 800;
    static constexpr float kParkedIn = -404;

private:
    void ShowScreen();
    // Shows what a step of the veto did: the markers, the next action and, once the veto is
    // complete, the watch-or-skip question.
    void Show(UserVeto::Step step);
    void ShowMarkers();
    void ShowNextAction();
    void ShowTileFigures();
    void ShowFigureLines();
    void AskWatchOrSkip(bool showAdd);
    std::shared_ptr<Team> MyTeam() const;
    void FillCard(int team, const Team& club, const Player& player);

    static Routine SlideRoutine(VetoScreen* self, bool in);
    static Routine PanelRoutine(VetoScreen* self, bool open);
    void EndSlide();

    GameLayout& layout_;
    LayoutTree& tree_;
    Scheduler& scheduler_;
    Screens& screens_;
    const IconTables& icons_;
    MatchView& matchView_;
    TeamSource myTeam_;
    const Players& pool_;
    const MatchRecords& records_;
    MatchStart matchStart_;

    std::array<CardParts, 2> cards_;
    LayoutHandle nextBan_;
    LayoutHandle nextPick_;
    std::vector<LayoutHandle> bans_;
    std::vector<LayoutHandle> picks_;
    std::vector<TileParts> tiles_;
    LayoutHandle legend_;
    LayoutHandle board_;
    LayoutHandle shade_;
    LayoutHandle returnButton_;
    LayoutHandle description_;
    std::vector<LayoutHandle> figureLines_;
    bool sliding_ = false;
    float normalTimeScale_ = 1;
    RoutineHandle panelRoutine_;
};

}  // namespace quillor
