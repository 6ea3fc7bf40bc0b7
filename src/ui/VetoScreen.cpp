#include "ui/VetoScreen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/CareerState.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Stat.h"
#include "core/Team.h"
#include "match/Match.h"
#include "platform/RandomSource.h"
#include "ui/ActionRouter.h"
#include "ui/GameLayout.h"
#include "ui/IconTables.h"
#include "ui/MatchScreen.h"
#include "core/NumberFormat.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// The animations' speed factor for the frame-rate setting: 1, 2 or 4.
float Factor() {
    const int rate = std::min<int>(CareerState::rateSetting, 2);
    return static_cast<float>(1 << rate);
}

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
    : layout_(layout),
      tree_(layout.Tree()),
      scheduler_(scheduler),
      screens_(screens),
      icons_(icons),
      random_(random),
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

// Shown afresh: no map taken, the card's face up.
void VetoScreen::ShowScreen() {
    for (const LayoutHandle marker : bans_) tree_.SetActive(marker, false);
    for (const LayoutHandle marker : picks_) tree_.SetActive(marker, false);
    PBMapsToPlayers();
}

// ---- The veto ----

// The markers are cleared here as well as when the screen is shown: they are the veto's
// state, and the computer answers the user's first tap before any frame could pass.
void VetoScreen::StartPick(Match& vetoed) {
    match = &vetoed;
    banCounter = 0;
    matchView_.ResetKillFeed();
    for (const LayoutHandle marker : bans_) tree_.SetActive(marker, false);
    for (const LayoutHandle marker : picks_) tree_.SetActive(marker, false);
    ShowNextAction();
    PickBanRefresh();
    screens_.SwitchMenu("pickban");
}

bool VetoScreen::Taken(int map) const {
    const auto shown = [this, map](const std::vector<LayoutHandle>& markers) {
        const auto i = static_cast<std::size_t>(map);
        if (i >= markers.size()) return false;
        const LayoutObject* marker = tree_.Get(markers[i]);
        return marker != nullptr && marker->ActiveSelf();
    };
    return shown(bans_) || shown(picks_);
}

// The user acts first in every pair of actions, whichever team the user is.
void VetoScreen::ChooseMap(int map) {
    if (match == nullptr || map < 0 || map >= kMapCount) return;
    if (Taken(map) || banCounter >= 6) return;
    if (NextIsPick()) {
        Pick(map);
        PickCPU();
    } else {
        Ban(map);
        BanCPU();
    }
}

// BO1 bans only, BO3 picks with the second pair of actions, BO5 from the second pair on.
bool VetoScreen::NextIsPick() const {
    if (match == nullptr) return false;
    switch (match->type) {
        case MatchType::BO1: return false;
        case MatchType::BO3: return banCounter == 2 || banCounter == 3;
        case MatchType::BO5: return banCounter >= 2;
    }
    return false;
}

// The line under the board's title: what the user's next tap does, and nothing once the veto
// is complete.
void VetoScreen::ShowNextAction() {
    const bool open = match != nullptr && banCounter < 6;
    const bool pick = NextIsPick();
    tree_.SetActive(layout_["pbNextBan"], open && !pick);
    tree_.SetActive(layout_["pbNextPick"], open && pick);
}

void VetoScreen::Ban(int map) { Act(map, false); }
void VetoScreen::Pick(int map) { Act(map, true); }

// The computer bans the user's strongest map; ties keep the smaller-numbered map. When that map
// is gone the walk goes on without forgetting the best value, so it can only stay on the first
// open candidate: the smallest-numbered open map.
void VetoScreen::BanCPU() {
    const std::shared_ptr<Team> mine = myTeam_ ? myTeam_() : nullptr;
    const auto value = [&mine](int map) {
        return mine ? static_cast<int>(mine->GetMap(static_cast<Map>(map))) : 0;
    };
    std::vector<int> candidates{0, 1, 2, 3, 4, 5, 6};
    int best = 0;
    std::size_t chosen = 0;
    for (;;) {
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (value(candidates[k]) > best) {
                chosen = k;
                best = value(candidates[k]);
            }
        }
        if (!Taken(candidates[chosen])) break;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
        chosen = 0;
    }
    Act(candidates[chosen], false);
}

// The computer picks a random open map.
void VetoScreen::PickCPU() {
    int map = 0;
    do {
        map = random_.Int(0, kMapCount);
    } while (Taken(map));
    Act(map, true);
}

void VetoScreen::Act(int map, bool pick) {
    if (match == nullptr || map < 0 || map >= kMapCount || Taken(map)) return;
    if (pick) {
        match->PickMap(map);
    } else {
        match->BanMap(map);
    }
    const std::vector<LayoutHandle>& markers = pick ? picks_ : bans_;
    if (static_cast<std::size_t>(map) < markers.size()) tree_.SetActive(markers[map], true);
    const bool sixth = banCounter == 5;
    ++banCounter;
    ShowNextAction();
    if (sixth) FinishVeto();
}

// The decider is the one map no action named; it is picked without a marker. Then the question:
// yes skips the match (and may show an advertisement), no watches it; both lead to the match
// screen.
void VetoScreen::FinishVeto() {
    int decider = 0;
    const std::size_t named = std::min<std::size_t>(match->pickbans.size(), 6);
    const auto first = match->pickbans.begin();
    while (std::find(first, first + static_cast<std::ptrdiff_t>(named), decider) !=
           first + static_cast<std::ptrdiff_t>(named)) {
        ++decider;
    }
    match->PickMap(decider);

    const MatchStart start = matchStart_;
    Match* const vetoed = match;
    screens_.popupQuest = [start, vetoed](bool yes) -> uint8_t { return start(*vetoed, yes); };
    screens_.changeQuest = "match";
    const bool showAdd = random_.Int(0, 100) < 30;
    // A yes skips the match and a no watches it: the buttons say so. The match waits for the
    // answer, so the question cannot be closed without one.
    screens_.answerRequired = true;
    screens_.ShowPopUpAsk(Tr("Watch whole match or skip?", "Смотреть весь матч или пропустить?",
                             "Ganzes Spiel ansehen oder überspringen?"),
                          showAdd, Tr("Skip", "Пропустить", "Überspringen"),
                          Tr("Watch", "Смотреть", "Ansehen"));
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
    set("pbTrophies", std::to_string(club.PlaceCount(1)));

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
    const float f = Factor();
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
    const float f = Factor();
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
        if (argument.size() != 1 || argument[0] < '0' || argument[0] >= '0' + kMapCount) {
            return false;
        }
        ChooseMap(argument[0] - '0');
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
