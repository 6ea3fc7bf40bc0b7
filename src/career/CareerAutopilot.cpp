#include "career/CareerAutopilot.h"

#include <algorithm>
#include <limits>

#include "career/DateText.h"
#include "club/League.h"
#include "club/Merchandise.h"
#include "club/TransferMarket.h"
#include "competitions/EventRegistration.h"
#include "core/CareerProgress.h"
#include "core/Player.h"

namespace quillor {

namespace {

// Frames a step may take before the autopilot calls the game stuck: generous, since a day
// with many matches polls every 0.125 s between them.
constexpr int kStartUpFrames = 4000;
constexpr int kDayFrames = 400000;

// The thoughtful strategy's habits: upgrades once a week, a bench of at most two.
constexpr int32_t kUpgradeEvery = 7;
constexpr std::size_t kLineUp = 5;
constexpr std::size_t kBenchKept = 2;
constexpr uint8_t kTopMapLevel = 10;

// The veto as the look-ahead sees it: the maps taken, the actions so far and the format. The
// user acts on even actions, the computer answers on odd ones.
struct VetoState {
    std::array<bool, kMapCount> taken{};
    int counter = 0;
    MatchType type = MatchType::BO1;
};

bool IsPick(MatchType type, int counter) {
    switch (type) {
        case MatchType::BO1: return false;
        case MatchType::BO3: return counter == 2 || counter == 3;
        case MatchType::BO5: return counter >= 2;
    }
    return false;
}

// The computer's ban as the veto screen makes it: the user's strongest map, walking on to the
// first open candidate when that one is gone.
int ComputerBan(const VetoState& state, const std::array<uint8_t, kMapCount>& levels) {
    std::vector<int> candidates{0, 1, 2, 3, 4, 5, 6};
    int best = 0;
    std::size_t chosen = 0;
    for (;;) {
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (levels[static_cast<std::size_t>(candidates[k])] > best) {
                chosen = k;
                best = levels[static_cast<std::size_t>(candidates[k])];
            }
        }
        if (!state.taken[static_cast<std::size_t>(candidates[chosen])]) break;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
        chosen = 0;
    }
    return candidates[chosen];
}

// The expected sum of the user's practice levels over the maps the veto will have played
// (the picks and the decider), the user choosing its best action, the computer banning by
// its rule and picking at random.
double VetoValue(VetoState state, const std::array<uint8_t, kMapCount>& levels) {
    if (state.counter >= 6) {
        for (std::size_t m = 0; m < kMapCount; ++m) {
            if (!state.taken[m]) return levels[m];
        }
        return 0;
    }
    const bool pick = IsPick(state.type, state.counter);
    const auto after = [&](std::size_t map) {
        VetoState next = state;
        next.taken[map] = true;
        ++next.counter;
        return (pick ? levels[map] : 0) + VetoValue(next, levels);
    };
    if (state.counter % 2 == 1) {
        if (!pick) return after(static_cast<std::size_t>(ComputerBan(state, levels)));
        double sum = 0;
        int open = 0;
        for (std::size_t m = 0; m < kMapCount; ++m) {
            if (state.taken[m]) continue;
            sum += after(m);
            ++open;
        }
        return open == 0 ? 0 : sum / open;
    }
    double best = -1;
    for (std::size_t m = 0; m < kMapCount; ++m) {
        if (!state.taken[m]) best = std::max(best, after(m));
    }
    return best;
}

}  // namespace

CareerAutopilot::CareerAutopilot(Manager& manager, HeadlessDriver& driver, Strategy strategy)
    : m_(manager), driver_(driver), strategy_(strategy) {}

const char* CareerAutopilot::Word(Strategy strategy) {
    return strategy == Strategy::Thoughtful ? "thoughtful" : "autopilot";
}

std::optional<CareerAutopilot::Strategy> CareerAutopilot::FromWord(const std::string& word) {
    if (word == "autopilot") return Strategy::Plain;
    if (word == "thoughtful") return Strategy::Thoughtful;
    return std::nullopt;
}

bool CareerAutopilot::Begin(const std::optional<std::string>& teamName) {
    wantedTeam_ = teamName;
    m_.Start();
    const bool welcomed = driver_.RunUntil(
        [&] { return m_.wem.generation != 0 && !m_.screens.transition; }, kStartUpFrames);
    if (!welcomed) {
        problem_ = "the welcome did not open";
        return false;
    }
    m_.welcome.WelcomeContinue();
    const bool left = driver_.RunUntil(
        [&] {
            return (m_.screens.currentMenu == "teamchoice" || m_.screens.currentMenu == "menu") &&
                   !m_.screens.transition;
        },
        kStartUpFrames);
    if (!left) {
        problem_ = "the welcome did not lead anywhere";
        return false;
    }
    if (m_.screens.currentMenu == "teamchoice") ChooseBestOffer();
    return Settle(kStartUpFrames);
}

bool CareerAutopilot::PlayDay() {
    if (m_.CalendarOver()) {
        problem_ = "the calendar is over on day " + std::to_string(Manager::day);
        return false;
    }
    if (!Settle(kStartUpFrames)) return false;
    if (strategy_ == Strategy::Thoughtful) {
        if (Manager::day % kUpgradeEvery == 0) Upgrade();
        RegisterBestTier();
        TrainThoughtfully();
        Restock();
    } else {
        Register();
        Train();
    }
    const int32_t dayBefore = Manager::day;
    m_.NextDay();
    const bool done = driver_.RunUntil(
        [&] {
            Answer();
            return !Manager::nextDay;
        },
        kDayFrames);
    if (!done || Manager::day != dayBefore + 1) {
        problem_ = "day " + std::to_string(dayBefore + 1) + " did not end (screen \"" +
                   m_.screens.currentMenu + "\")";
        return false;
    }
    // What the end of the day opened: the sponsor offers, the team choice.
    return Settle(kStartUpFrames);
}

// Waits until no animation runs and nothing waits for an answer.
bool CareerAutopilot::Settle(int frameBudget) {
    const bool settled = driver_.RunUntil(
        [&] {
            Answer();
            const bool busy = m_.screens.transition || m_.screens.currentMenu == "teamchoice" ||
                              m_.screens.currentMenu == "sponsor" ||
                              driver_.Shown("tutorialUI") || m_.vetoScreen.match != nullptr;
            return !busy;
        },
        frameBudget);
    if (!settled) problem_ = "the screens did not settle on \"" + m_.screens.currentMenu + "\"";
    return settled;
}

void CareerAutopilot::Answer(bool ownVeto) {
    if (m_.screens.transition) return;
    // The tutorial of a new career: step through it.
    if (driver_.Shown("tutorialUI")) {
        m_.welcome.TutorialNext();
        return;
    }
    // The user's own match: veto on the map board, then skip the match.
    if (m_.vetoScreen.match == nullptr) vetoCounted_ = false;
    if (m_.vetoScreen.match != nullptr) {
        if (!ownVeto) return;
        if (!vetoCounted_) {
            vetoCounted_ = true;
            ++matchesPlayed_;
        }
        if (m_.vetoScreen.banCounter < 6 && strategy_ == Strategy::Thoughtful) {
            VetoAhead();
        } else if (m_.vetoScreen.banCounter < 6) {
            for (int map = 0; map < kMapCount; ++map) {
                if (!m_.vetoScreen.Taken(map)) {
                    m_.ChooseMap(map);
                    break;
                }
            }
        }
        if (m_.vetoScreen.banCounter >= 6 && m_.screens.currentMenu == "pickban") {
            m_.AgreePopUpAsk(true);
        }
        if (m_.screens.currentMenu == "match") {
            m_.vetoScreen.match = nullptr;
            vetoCounted_ = false;
        }
        return;
    }
    if (m_.screens.currentMenu == "results") {
        m_.SwitchMenu("menu");
        return;
    }
    if (m_.screens.currentMenu == "sponsor") {
        ChooseSponsor();
        return;
    }
    if (m_.screens.currentMenu == "teamchoice") {
        ChooseBestOffer();
        return;
    }
}

// Registration for the first event on the board that takes the team, as a player tapping
// the cards in turn would; a refusal changes nothing.
void CareerAutopilot::Register() {
    if (!m_.myTeam) return;
    const int32_t base = EventBoardBase(m_.events, Manager::day);
    const DateTextFunction dateText = [](int32_t offset) { return DateText::GetDateText(offset); };
    for (int32_t card = 0; card < 6; ++card) {
        const int32_t target = base + card;
        if (target >= static_cast<int32_t>(m_.events.tournamentList1.size())) return;
        const RegistrationResult result =
            EventRegistration(m_.competitions, m_.myTeam, target, dateText);
        if (result.status == RegistrationStatus::Registered) return;
    }
}

// Training with the energy there is: map practice while map points last, then form,
// chemistry and psychology in turn.
void CareerAutopilot::Train() {
    if (!m_.myTeam) return;
    Team& team = *m_.myTeam;
    const char* kinds[] = {"form", "chemistry", "psychology"};
    int next = 0;
    uint8_t map = 0;
    while (team.GetEnergy() >= 5) {
        if (team.GetMapPoints() > 0 && map < kMapCount) {
            m_.training.mapCounterTraining = map;
            const uint8_t before = team.GetEnergy();
            m_.training.MakeTraining("map");
            if (team.GetEnergy() == before) ++map;  // that map is at its top level
            continue;
        }
        const uint8_t before = team.GetEnergy();
        m_.training.MakeTraining(kinds[next % 3]);
        ++next;
        if (team.GetEnergy() == before) break;
    }
}

// The ordinary offer (no matches to throw) with the most money; the thoughtful strategy takes
// the richest one whose targets it can reach, when there is one.
void CareerAutopilot::ChooseSponsor() {
    int best = strategy_ == Strategy::Thoughtful ? ReachableSponsor() : -1;
    if (best >= 0) {
        m_.sponsor.SponsorChoose(best);
        m_.sponsor.SponsorChooseAlready(true);
        m_.HidePopUpAsk();
        m_.SwitchMenu("menu");
        return;
    }
    int32_t bestMoney = std::numeric_limits<int32_t>::min();
    for (int i = 0; i < static_cast<int>(m_.sponsor.ts.size()); ++i) {
        const TaskSponsor& offer = m_.sponsor.ts[static_cast<std::size_t>(i)];
        if (offer.throwMatches != 0) continue;
        if (offer.money > bestMoney) {
            best = i;
            bestMoney = offer.money;
        }
    }
    if (best < 0) best = 0;
    m_.sponsor.SponsorChoose(best);
    m_.sponsor.SponsorChooseAlready(true);
    m_.HidePopUpAsk();
    m_.SwitchMenu("menu");
}

// The wanted team when it is on offer or exists, else the best-ranked offer.
void CareerAutopilot::ChooseBestOffer() {
    if (wantedTeam_) {
        if (std::shared_ptr<Team> wanted = m_.definedTeams.GetTeam(*wantedTeam_)) {
            for (int i = 0; i < 3; ++i) {
                if (m_.welcome.meats[static_cast<std::size_t>(i)] == wanted) {
                    m_.welcome.TeamOffer(i);
                    wantedTeam_.reset();
                    return;
                }
            }
            // Not among the offers: the player asked for this club, so it is the one.
            m_.welcome.meats[0] = wanted;
            m_.welcome.TeamOffer(0);
            wantedTeam_.reset();
            return;
        }
        wantedTeam_.reset();
    }
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        if (m_.welcome.offerPositions[static_cast<std::size_t>(i)] <
            m_.welcome.offerPositions[static_cast<std::size_t>(best)]) {
            best = i;
        }
    }
    m_.welcome.TeamOffer(best);
}

// --- The thoughtful strategy -------------------------------------------------------------

// One tap on the map board: the map whose action leaves the best expected practice over the
// maps to be played, the computer's answers foreseen.
void CareerAutopilot::VetoAhead() {
    const Match* match = m_.vetoScreen.match;
    if (match == nullptr || !m_.myTeam) return;
    VetoState state;
    state.type = match->type;
    state.counter = m_.vetoScreen.banCounter;
    for (int map = 0; map < kMapCount; ++map) state.taken[static_cast<std::size_t>(map)] = m_.vetoScreen.Taken(map);
    const std::array<uint8_t, kMapCount> levels = m_.myTeam->GetMaps();
    const bool pick = IsPick(state.type, state.counter);
    int best = -1;
    double bestValue = -1;
    for (std::size_t map = 0; map < kMapCount; ++map) {
        if (state.taken[map]) continue;
        VetoState next = state;
        next.taken[map] = true;
        ++next.counter;
        const double value = (pick ? levels[map] : 0) + VetoValue(next, levels);
        if (value > bestValue) {
            bestValue = value;
            best = static_cast<int>(map);
        }
    }
    if (best >= 0) m_.ChooseMap(best);
}

// The tier a club at a ranking position (0 the best) can hope to win: the best one whose
// drawn field reaches down to about its place.
uint8_t CareerAutopilot::TierWithin(int place) {
    if (place < 18) return 0;
    if (place < 24) return 1;
    if (place < 40) return 2;
    return 3;
}

// The board's cards in order of tier, the best first (a Major's level before the online
// cups) but none above what the club's ranking place can hope to win, each asked in turn
// until one takes the team.
void CareerAutopilot::RegisterBestTier() {
    if (!m_.myTeam) return;
    const int32_t base = EventBoardBase(m_.events, Manager::day);
    const DateTextFunction dateText = [](int32_t offset) { return DateText::GetDateText(offset); };
    const uint8_t within = TierWithin(m_.definedTeams.GetTeamPlacement(m_.myTeam->teamName));
    std::vector<int32_t> cards;
    for (int32_t card = 0; card < 6; ++card) {
        if (base + card >= static_cast<int32_t>(m_.events.tournamentList1.size())) break;
        if (m_.events.tournamentList1[static_cast<std::size_t>(base + card)]->tier < within) continue;
        cards.push_back(base + card);
    }
    std::stable_sort(cards.begin(), cards.end(), [&](int32_t a, int32_t b) {
        return m_.events.tournamentList1[static_cast<std::size_t>(a)]->tier <
               m_.events.tournamentList1[static_cast<std::size_t>(b)]->tier;
    });
    for (const int32_t target : cards) {
        const RegistrationResult result = EventRegistration(m_.competitions, m_.myTeam, target, dateText);
        if (result.status == RegistrationStatus::Registered) return;
    }
}

// Form while it is below its top, then the practised map nearest its top level, then
// chemistry and psychology.
void CareerAutopilot::TrainThoughtfully() {
    if (!m_.myTeam) return;
    Team& team = *m_.myTeam;
    while (team.GetEnergy() >= 5) {
        const uint8_t before = team.GetEnergy();
        if (team.GetForm() < 100) {
            m_.training.MakeTraining("form");
        } else {
            int map = -1;
            for (int m = 0; m < kMapCount; ++m) {
                const uint8_t level = team.GetMap(static_cast<Map>(m));
                if (level < kTopMapLevel && (map < 0 || level > team.GetMap(static_cast<Map>(map)))) map = m;
            }
            if (map >= 0 && team.GetMapPoints() > 0) {
                m_.training.mapCounterTraining = static_cast<uint8_t>(map);
                m_.training.MakeTraining("map");
            } else if (team.GetChemistry() < 100) {
                m_.training.MakeTraining("chemistry");
            } else if (team.GetPsychology() < 100) {
                m_.training.MakeTraining("psychology");
            } else {
                return;
            }
        }
        if (team.GetEnergy() == before) return;
    }
}

// Every stock filled up to its limit, as far as the money goes, with the rule the shop's buy
// buttons run.
void CareerAutopilot::Restock() {
    if (!m_.myTeam) return;
    Team& team = *m_.myTeam;
    for (const Good good : {Good::Jersey, Good::Poster, Good::Sticker}) {
        int32_t count = Merchandise::Limit(team, good) - Merchandise::Stock(team, good);
        if (count <= 0) continue;
        const int32_t perUnit = good == Good::Sticker ? 0 : Merchandise::Cost(good, 1);
        if (perUnit > 0) count = std::min(count, team.money / perUnit);
        if (good == Good::Sticker) count = static_cast<int32_t>(std::min<int64_t>(count, int64_t{team.money} * 16));
        if (count > 0) Merchandise::BuyFromScreen(team, good, count);
    }
}

// Once a week: the bench kept short (its weakest sold), then the strongest player the club may
// buy or sign who is stronger than its weakest starter, and the five strongest in the line-up.
void CareerAutopilot::Upgrade() {
    if (!m_.myTeam) return;
    Team& team = *m_.myTeam;
    while (team.players.size() > kLineUp + kBenchKept) {
        if (!SellWeakestBench()) break;
    }
    StrongestFirst();
    if (team.players.size() < kLineUp) return;
    uint8_t weakest = 255;
    for (std::size_t p = 0; p < kLineUp; ++p) weakest = std::min(weakest, team.players[p]->strength);

    // The best candidate: strongest first, then cheapest.
    struct Candidate {
        std::shared_ptr<Player> player;
        int league = -1;  // the league row, or -1 for the market
        int32_t price = 0;
    };
    std::optional<Candidate> best;
    const auto consider = [&](Candidate c) {
        if (c.player->strength <= weakest) return;
        if (c.price > team.money || !CareerProgress::PurchaseAllowed(c.price, team.money)) return;
        if (!best || c.player->strength > best->player->strength ||
            (c.player->strength == best->player->strength && c.price < best->price)) {
            best = std::move(c);
        }
    };
    for (std::size_t row = 0; row < m_.league.players.size(); ++row) {
        const std::shared_ptr<Player>& p = m_.league.players[row];
        consider({p, static_cast<int>(row), League::ContractPrice(*p)});
    }
    const auto& pool = m_.definedPlayers.players;
    for (std::size_t n = 1; n < pool.size(); ++n) {
        const std::shared_ptr<Player>& p = pool[n];
        if (!p || p->teamName == team.teamName) continue;
        consider({p, -1, p->RecalculateValue(m_.definedTeams)});
    }
    if (!best) return;
    if (team.players.size() >= 11 && !SellWeakestBench()) return;
    if (best->league >= 0) {
        m_.league.GetPlayer(best->league, team, m_.definedTeams);
    } else {
        TransferMarket market(m_.definedTeams, m_.league, m_.playerNicknames, *m_.platform.random);
        market.BuyPlayer(team, m_.definedTeams.GetTeam(best->player->teamName), best->player);
    }
    StrongestFirst();
}

// Sells the weakest bench player; false when there is none or no club takes him.
bool CareerAutopilot::SellWeakestBench() {
    Team& team = *m_.myTeam;
    if (team.players.size() <= kLineUp) return false;
    std::size_t weakest = kLineUp;
    for (std::size_t p = kLineUp + 1; p < team.players.size(); ++p) {
        if (team.players[p]->strength < team.players[weakest]->strength) weakest = p;
    }
    const std::size_t before = team.players.size();
    TransferMarket market(m_.definedTeams, m_.league, m_.playerNicknames, *m_.platform.random);
    market.Sell(team, static_cast<int>(weakest));
    return team.players.size() < before;
}

// The strongest bench player swaps with the weakest starter, on the squad screen, while he is
// stronger.
void CareerAutopilot::StrongestFirst() {
    Team& team = *m_.myTeam;
    for (int guard = 0; guard < 11 && team.players.size() > kLineUp; ++guard) {
        std::size_t starter = 0;
        for (std::size_t p = 1; p < kLineUp; ++p) {
            if (team.players[p]->strength < team.players[starter]->strength) starter = p;
        }
        std::size_t bench = kLineUp;
        for (std::size_t p = kLineUp + 1; p < team.players.size(); ++p) {
            if (team.players[p]->strength > team.players[bench]->strength) bench = p;
        }
        if (team.players[bench]->strength <= team.players[starter]->strength) break;
        m_.teamScreen.SelectPlayerMainRoster(static_cast<int>(starter));
        m_.teamScreen.SelectPlayerBench(static_cast<int>(bench - kLineUp));
    }
    team.HasRoles();
}

// The richest ordinary offer whose targets the club can reach in a month: its matches at the
// rate it has played and won them so far, its sales at the day's demand; -1 when none.
int CareerAutopilot::ReachableSponsor() const {
    if (!m_.myTeam) return -1;
    const Team& team = *m_.myTeam;
    const int32_t days = std::max<int32_t>(Manager::day, 30);
    const int64_t played = int64_t{m_.history.matchesPlayed} * 30 / days;
    const int64_t won = int64_t{m_.history.matchesWon} * 30 / days;
    int best = -1;
    for (int i = 0; i < static_cast<int>(m_.sponsor.ts.size()); ++i) {
        const TaskSponsor& offer = m_.sponsor.ts[static_cast<std::size_t>(i)];
        if (offer.throwMatches != 0) continue;
        const bool reachable =
            offer.playMatches <= played && offer.winMatches <= won &&
            offer.sellJerseys <= int64_t{30} * Merchandise::Demand(team, Good::Jersey) &&
            offer.sellPosters <= int64_t{30} * Merchandise::Demand(team, Good::Poster) &&
            offer.sellStickers <= int64_t{30} * Merchandise::Demand(team, Good::Sticker);
        if (!reachable) continue;
        if (best < 0 || offer.money > m_.sponsor.ts[static_cast<std::size_t>(best)].money) best = i;
    }
    return best;
}

}  // namespace quillor
