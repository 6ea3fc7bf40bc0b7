#include "ui/VetoScreen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Stat.h"
#include "core/Team.h"
#include "match/Match.h"
#include "ui/ActionRouter.h"
#include "ui/AnimationRate.h"
#include "ui/GameLayout.h"
#include "ui/IconTables.h"
#include "ui/MatchScreen.h"
#include "core/NumberFormat.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// Strength from red (48 and below) through yellow and green to cyan (97 and above).
Color StrengthColor(int s) {
    const auto f = static_cast<float>(s);
    if (s >= 97) return {0, 1, 1, 1};
    if (s >= 81) return {0, 1, (f - 80) / 16, 1};
    if (s >= 65) return {1 - (f - 64) / 16, 1, 0, 1};
    if (s >= 49) return {1, (f - 48) / 16, 0, 1};
    return {1, 0, 0, 1};
}

// The slide: velocity step and limit, where it stops accelerating, and when it has stopped.
constexpr float kSlideStep = 0.25f;
constexpr float kSlideMax = 16;
constexpr float kBrakeIn = 112;
constexpr float kBrakeOut = 294.25f;
constexpr float kSlideRest = 0.125f;
constexpr float kShadeOpacity = 0.75f;

}  // namespace

VetoScreen::VetoScreen(GameLayout& layout, Scheduler& scheduler, Screens& screens,
                       const IconTables& icons, RandomSource& random, MatchView& matchView,
                       TeamSource myTeam, const Players& pool, const MatchRecords& records)
    : veto(random),
      layout_(layout),
      tree_(layout.Tree()),
      scheduler_(scheduler),
      screens_(screens),
      icons_(icons),
      matchView_(matchView),
      myTeam_(std::move(myTeam)),
      pool_(pool),
      records_(records),
      matchStart_([](Match& vetoed, bool skip) { return vetoed.SimulateMatch(skip); }) {
    const LayoutHandle board = layout_["pbMaps"];
    bans_ = tree_.FindAll(board, "pbBans");
    picks_ = tree_.FindAll(board, "pbPicks");
    board_ = board;
    shade_ = layout_["pbMapsShadow"];
    returnButton_ = layout_["pbButtonReturn"];
    description_ = layout_["pbDescription"];
    screens_.SetScreenDrawer("pickban", [this] { ShowScreen(); });
}

VetoScreen::~VetoScreen() { StopRoutines(); }

// Shown afresh: the markers of the veto (none when it starts), the card's face up.
void VetoScreen::ShowScreen() {
    ShowMarkers();
    PBMapsToPlayers();
}

// ---- The veto ----

// The markers are shown here as well as when the screen is shown: the computer answers the
// user's first tap before any frame could pass.
void VetoScreen::StartPick(Match& vetoed) {
    match = &vetoed;
    veto.StartPick();
    matchView_.ResetKillFeed();
    ShowMarkers();
    ShowNextAction();
    PickBanRefresh();
    screens_.SwitchMenu("pickban");
}

bool VetoScreen::Taken(int map) const { return veto.Taken(map); }

void VetoScreen::ChooseMap(int map) {
    if (match == nullptr) return;
    const std::shared_ptr<Team> mine = MyTeam();
    Show(veto.ChooseMap(*match, map, mine.get()));
}

void VetoScreen::Ban(int map) {
    if (match != nullptr) Show(veto.Ban(*match, map));
}

void VetoScreen::Pick(int map) {
    if (match != nullptr) Show(veto.Pick(*match, map));
}

void VetoScreen::BanCPU() {
    if (match == nullptr) return;
    const std::shared_ptr<Team> mine = MyTeam();
    Show(veto.BanCPU(*match, mine.get()));
}

void VetoScreen::PickCPU() {
    if (match != nullptr) Show(veto.PickCPU(*match));
}

std::shared_ptr<Team> VetoScreen::MyTeam() const { return myTeam_ ? myTeam_() : nullptr; }

void VetoScreen::Show(UserVeto::Step step) {
    ShowMarkers();
    ShowNextAction();
    if (step.finished) AskWatchOrSkip(step.showAdd);
}

// A ban marker on every map an action banned, a pick marker on every map one picked; the
// decider, which no action names, has none.
void VetoScreen::ShowMarkers() {
    for (int map = 0; map < kMapCount; ++map) {
        const UserVeto::Mark mark = veto.MarkOf(map);
        const auto i = static_cast<std::size_t>(map);
        if (i < bans_.size()) tree_.SetActive(bans_[i], mark == UserVeto::Mark::Banned);
        if (i < picks_.size()) tree_.SetActive(picks_[i], mark == UserVeto::Mark::Picked);
    }
}

// The line under the board's title: what the user's next tap does, and nothing once the veto
// is complete.
void VetoScreen::ShowNextAction() {
    const bool open = match != nullptr && !veto.Complete();
    const bool pick = match != nullptr && veto.NextIsPick(*match);
    tree_.SetActive(layout_["pbNextBan"], open && !pick);
    tree_.SetActive(layout_["pbNextPick"], open && pick);
}

// Yes skips the match (and may show an advertisement), no watches it; both lead to the match
// screen.
void VetoScreen::AskWatchOrSkip(bool showAdd) {
    const MatchStart start = matchStart_;
    Match* const vetoed = match;
    // A yes skips the match and a no watches it: the buttons say so. The match waits for the
    // answer, so the question cannot be closed without one.
    screens_.Ask({.text = Tr("Watch whole match or skip?", "Смотреть весь матч или пропустить?",
                             "Ganzes Spiel ansehen oder überspringen?"),
                  .onAnswer = [start, vetoed](bool yes) -> uint8_t { return start(*vetoed, yes); },
                  .next = "match",
                  .advertAfterYes = showAdd,
                  .mustAnswer = true,
                  .yesCaption = Tr("Skip", "Пропустить", "Überspringen"),
                  .noCaption = Tr("Watch", "Смотреть", "Ansehen")});
}

// ---- The card ----

void VetoScreen::PickBanRefresh() {
    if (match == nullptr || !match->team1 || !match->team2) return;
    const Team& first = *match->team1;
    const Team& second = *match->team2;
    if (u1 >= first.players.size() || u2 >= second.players.size()) return;
    const Player& a = *first.players[u1];
    const Player& b = *second.players[u2];
    FillCard(1, first, a);
    FillCard(2, second, b);

    // The stronger player's up arrow; on equal strength the second team's player's.
    const bool firstStronger = b.strength < a.strength;
    tree_.SetActive(layout_["pbUp1"], firstStronger);
    tree_.SetActive(layout_["pbDown2"], firstStronger);
    tree_.SetActive(layout_["pbUp2"], !firstStronger);
    tree_.SetActive(layout_["pbDown1"], !firstStronger);
}

// One side of the card. A player without a match in the last 90 days has played no round: his
// figures have no value and show a dash.
void VetoScreen::FillCard(int team, const Team& club, const Player& player) {
    const std::string n = std::to_string(team);
    const auto set = [this, &n](const char* name, std::string text,
                                std::optional<Color> color = std::nullopt) {
        LayoutObject* label = tree_.Get(layout_[name + n]);
        label->text = std::move(text);
        if (color) label->color = *color;
    };
    set("pbTeamName", club.teamName);
    set("pbNickname", player.nickname);
    set("pbStrength", std::to_string(player.strength), StrengthColor(player.strength));

    const std::optional<Stat> found = pool_.GetPlayerStats(player.nickname, 90, records_);
    Stat stats;
    if (found) {
        stats = *found;
    } else {
        stats.SetStats(player.nickname);
    }
    if (stats.rounds > 0) {
        const auto rounds = static_cast<float>(stats.rounds);
        const float kpr = static_cast<float>(stats.kills) / rounds;
        const float dpr = static_cast<float>(stats.deaths) / rounds;
        set("pbRating", FormatFixed(stats.rating, 1, 2), MatchScreen::RatingColor(stats.rating));
        set("pbKpr", FormatFixed(kpr, 1, 2), MatchScreen::RatingColor(kpr, {73, 69, 65, 61}, 0.25f));
        set("pbDpr", FormatFixed(dpr, 1, 2),
            MatchScreen::RatingColor(1 - dpr, {39, 35, 31, 27}, 0.25f));
        set("pbImpact", FormatFixed(stats.impact, 1, 2), MatchScreen::RatingColor(stats.impact));
        set("pbKast", FormatFixed(stats.kast * 100, 2, 1) + "%",
            MatchScreen::RatingColor(stats.kast, {75, 71, 67, 63}, 0.25f));
    } else {
        for (const char* name : {"pbRating", "pbKpr", "pbDpr", "pbImpact", "pbKast"}) {
            set(name, "-", layout_.Role("muted"));
        }
    }
    set("pbValue", FormatMoney(player.GetValue()));
    set("pbMvp", std::to_string(player.mvp));
    set("pbEvp", std::to_string(player.evp));
    set("pbTrophies", std::to_string(club.place1st));

    if (const std::optional<std::string> icon = icons_.RoleIcon(player.role)) {
        tree_.Get(layout_["pbRole" + n])->picture = *icon;
    }
    tree_.Get(layout_["pbPortrait" + n])->picture = MatchScreen::PortraitOf(player.role);
    if (const std::optional<std::string> flag = icons_.Flag(player.nationality)) {
        tree_.Get(layout_["pbFlag" + n])->picture = *flag;
    }
}

void VetoScreen::ChangePlayerTeam1() {
    u1 = static_cast<uint8_t>((u1 + 1) % 5);
    PickBanRefresh();
}

void VetoScreen::ChangePlayerTeam2() {
    u2 = static_cast<uint8_t>((u2 + 1) % 5);
    PickBanRefresh();
}

// ---- The board and the description panel ----

void VetoScreen::PBPlayersToMaps() {
    const LayoutObject* board = tree_.Get(board_);
    if (screens_.transition || board == nullptr || !(board->position.y > kParkedOut)) return;
    scheduler_.Start(this, SlideRoutine(this, true));
}

void VetoScreen::PBMapsToPlayers() {
    const LayoutObject* board = tree_.Get(board_);
    if (screens_.transition || board == nullptr || !(board->position.y < kParkedIn)) return;
    scheduler_.Start(this, SlideRoutine(this, false));
}

// The board speeds up, brakes past a mark and comes to rest in its other parked place; the
// return button travels with it along x and the shade fades in or out. The clock runs f times
// faster meanwhile, so a step of frameTime lasts 1/128 s at every frame rate.
Routine VetoScreen::SlideRoutine(VetoScreen* self, bool in) {
    self->screens_.transition = true;
    self->sliding_ = true;
    const float f = AnimationRate::Factor();
    self->normalTimeScale_ = self->scheduler_.TimeScale();
    self->scheduler_.SetTimeScale(f);
    LayoutTree& tree = self->tree_;
    if (in) tree.SetActive(self->shade_, true);
    float v = in ? -kSlideStep : kSlideStep;
    bool accelerating = true;
    for (;;) {
        LayoutObject* board = tree.Get(self->board_);
        if (board == nullptr) break;
        if (in) {
            v = std::max(accelerating ? v - kSlideStep : v + kSlideStep, -kSlideMax);
        } else {
            v = std::min(accelerating ? v + kSlideStep : v - kSlideStep, kSlideMax);
        }
        board->position.y += v;
        if (LayoutObject* button = tree.Get(self->returnButton_)) button->position.x -= v;
        if (LayoutObject* shade = tree.Get(self->shade_)) {
            if (in && shade->color.a < kShadeOpacity) shade->color.a += f / 256;
            if (!in && shade->color.a > 0) shade->color.a -= f / 256;
        }
        if (in ? board->position.y < kBrakeIn : board->position.y > kBrakeOut) {
            accelerating = false;
        }
        co_await Seconds(CareerState::frameTime);
        if (in ? !(v < -kSlideRest) : !(v > kSlideRest)) break;
    }
    if (!in) tree.SetActive(self->shade_, false);
    self->EndSlide();
}

void VetoScreen::EndSlide() {
    scheduler_.SetTimeScale(normalTimeScale_);
    screens_.transition = false;
    sliding_ = false;
}

void VetoScreen::PBMoreInfo() {
    screens_.OpenModal(description_, [this] { PBCoverInfo(); });
    scheduler_.Stop(panelRoutine_);
    panelRoutine_ = scheduler_.Start(this, PanelRoutine(this, true));
}

void VetoScreen::PBCoverInfo() {
    screens_.CloseModal(description_);
    scheduler_.Stop(panelRoutine_);
    panelRoutine_ = scheduler_.Start(this, PanelRoutine(this, false));
}

// The panel grows with a rising step and ends at exactly 1; it shrinks with a falling step
// and ends at exactly 0.
Routine VetoScreen::PanelRoutine(VetoScreen* self, bool open) {
    const float f = AnimationRate::Factor();
    float a = open ? f / 256 : 23 * f / 256;
    for (;;) {
        LayoutObject* panel = self->tree_.Get(self->description_);
        if (panel == nullptr) co_return;
        if (open ? !(panel->scale.x < 1) : !(panel->scale.x > 23.0f / 256)) break;
        // A panel caught far beyond its open size could outlast the falling step.
        if (!open && a <= f / 256) break;
        a = open ? a + f / 256 : a - f / 256;
        const float d = open ? a : -a;
        panel->scale = {panel->scale.x + d, panel->scale.y + d, panel->scale.z + d};
        co_await Seconds(CareerState::frameTime);
    }
    if (LayoutObject* panel = self->tree_.Get(self->description_)) {
        const float s = open ? 1.0f : 0.0f;
        panel->scale = {s, s, s};
    }
}

// ---- Wiring ----

void VetoScreen::RegisterActions(ActionRouter& router) {
    router.Register("ChooseMap", [this](std::string_view argument) {
        int map = 0;
        if (!ActionRouter::ParseIndex(argument, kMapCount, map)) return false;
        ChooseMap(map);
        return true;
    });
    const auto plain = [&router](const char* name, std::function<void()> call) {
        router.Register(name, [call = std::move(call)](std::string_view argument) {
            if (!argument.empty()) return false;
            call();
            return true;
        });
    };
    plain("ChangePlayerTeam1", [this] { ChangePlayerTeam1(); });
    plain("ChangePlayerTeam2", [this] { ChangePlayerTeam2(); });
    plain("PBPlayersToMaps", [this] { PBPlayersToMaps(); });
    plain("PBMapsToPlayers", [this] { PBMapsToPlayers(); });
    plain("PBMoreInfo", [this] { PBMoreInfo(); });
    plain("PBCoverInfo", [this] { PBCoverInfo(); });
}

void VetoScreen::StopRoutines() {
    scheduler_.StopAll(this);
    panelRoutine_ = {};
    if (sliding_) EndSlide();
}

}  // namespace quillor
