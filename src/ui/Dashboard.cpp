/*
 * Redraws the main menu and flips the team statistics tabs. RegisterActions hooks up both: the
 * menu's drawer runs MainMenuUpdate, which writes the club's figures, the next match, the date and
 * a random statistic leader into objects found by name, and the SwitchStats action changes the
 * tab. The club's part is skipped while there is no club, and nextMatch and dateText are used only
 * when set.
 */
#include "core/NumberFormat.h"
#include "ui/Dashboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "platform/LayoutTree.h"
#include "platform/RandomSource.h"
#include "ui/ActionRouter.h"
#include "ui/GameLayout.h"
#include "ui/Screens.h"

namespace quillor {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// The tint of the selected statistics tab.
constexpr Color kSelectedTab{253.0f / 255, 63.0f / 255, 90.0f / 255, 1};

// Characters of a UTF-8 text (a name's length as the player sees it, not its bytes).
int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        // Continuation bytes have the form 10xxxxxx, so skipping them counts code points: a
        // Cyrillic letter takes two bytes but counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The statistic leaders: what the draw 0-4 shows.
enum class Leader { Rating, Dpr, Kpr, Impact, Kast };

}  // namespace

Dashboard::Dashboard(GameLayout& layout, Screens& screens, RandomSource& random,
                     const Teams& registry, const Players& pool, std::shared_ptr<Team>& myTeam)
    : layout_(layout),
      screens_(screens),
      random_(random),
      registry_(registry),
      pool_(pool),
      myTeam_(myTeam) {}

void Dashboard::RegisterActions(ActionRouter& router) {
    screens_.SetScreenDrawer("menu", [this] { MainMenuUpdate(); });
    router.Register("SwitchStats", [this](std::string_view) {
        SwitchStats();
        return true;
    });
}

// ---- Main menu ----

void Dashboard::MainMenuUpdate() {
    if (myTeam_) {
        Team& team = *myTeam_;
        UpdateRoles(team);

        int64_t value = 0;
        for (const auto& player : team.players) value += player->RecalculateValue(registry_);
        SetText("mainValue", FormatMoney(value));

        SetText("main1st", std::to_string(team.PlaceCount(1)));
        SetText("main2nd", std::to_string(team.PlaceCount(2)));
        SetText("main3rd", std::to_string(team.PlaceCount(3)));
    }

    if (nextMatch) {
        NextMatchLine line = nextMatch();
        LayoutObject* label = layout_.Tree().Get(layout_["mainNextMatch"]);
        label->text = std::move(line.text);
        // Without an opponent the label keeps the font size it already had.
        if (line.opponent) label->fontSize = NextMatchFontSize(*line.opponent);
    }
    if (dateText) SetText("mainDate", dateText());

    UpdateStatLeader();
}

// Role coverage counts the bench too: a sniper among the substitutes covers the role.
void Dashboard::UpdateRoles(Team& team) {
    // Cleared first, so that a role whose last holder has left does not stay covered.
    team.entry = team.sniper = team.support = team.igl = team.lurk = false;
    for (const auto& player : team.players) {
        switch (player->role) {
            case Role::Entry: team.entry = true; break;
            case Role::IGL: team.igl = true; break;
            case Role::Sniper: team.sniper = true; break;
            case Role::Support: team.support = true; break;
            case Role::Lurk: team.lurk = true; break;
            default: break;
        }
    }
    // The order is that of the mainRoles icons as GameLayout creates them, sniper first and
    // support last, since flags and icons are paired by position.
    const bool covered[] = {team.sniper, team.entry, team.igl, team.lurk, team.support};
    LayoutTree& tree = layout_.Tree();
    const std::vector<LayoutHandle> images = tree.FindAll(layout_["mainUI"], "mainRoles");
    for (std::size_t i = 0; i < images.size() && i < std::size(covered); ++i) {
        tree.Get(images[i])->color = covered[i] ? kWhite : kRed;
    }
}

// One figure of the whole world, drawn at random. The pool's first entry is a blank
// placeholder, not a player, and never leads. Equal figures keep pool order.
void Dashboard::UpdateStatLeader() {
    // The draw has to stay within 0 to 4: it is cast to Leader and later indexes names.
    const auto leader = static_cast<Leader>(random_.Int(0, 5));
    const Player* best = nullptr;
    float bestFigure = 0;
    for (std::size_t i = 1; i < pool_.players.size(); ++i) {
        const Player& player = *pool_.players[i];
        float figure = 0;
        switch (leader) {
            case Leader::Rating: figure = player.GetRating(); break;
            case Leader::Dpr: figure = -player.GetDPR(); break;  // the smallest leads
            case Leader::Kpr: figure = player.GetKPR(); break;
            case Leader::Impact: figure = player.GetImpact(); break;
            case Leader::Kast: figure = player.GetKAST(); break;
        }
        // The null test lets the first player lead whatever the figure: a negated DPR of -0.7
        // would not beat the starting 0. After that -0.6 beats -0.7, and the strict comparison
        // leaves ties with the earlier player.
        if (best == nullptr || figure > bestFigure) {
            best = &player;
            bestFigure = figure;
        }
    }

    const char* names[] = {"Rating", "DPR", "KPR", "Impact", "KAST"};
    SetText("mainStat", names[static_cast<int>(leader)]);
    // With nothing in the pool beyond the placeholder, the old name and value are cleared.
    if (best == nullptr) {
        SetText("mainNick", "");
        SetText("mainStatValue", "");
        return;
    }
    SetText("mainNick", best->nickname);
    // Read again from the player because bestFigure holds DPR negated. KAST is a fraction, so 0.75
    // becomes 75 before the percent sign.
    switch (leader) {
        case Leader::Rating: SetText("mainStatValue", FormatFixed(best->GetRating(), 1, 2)); break;
        case Leader::Dpr: SetText("mainStatValue", FormatFixed(best->GetDPR(), 1, 2)); break;
        case Leader::Kpr: SetText("mainStatValue", FormatFixed(best->GetKPR(), 1, 2)); break;
        case Leader::Impact: SetText("mainStatValue", FormatFixed(best->GetImpact(), 1, 2)); break;
        case Leader::Kast:
            SetText("mainStatValue", FormatFixed(best->GetKAST() * 100, 2, 1) + "%");
            break;
    }
}

// ---- Team statistics tabs ----

void Dashboard::SwitchStats() {
    const uint8_t old = sttp;
    // 0 lights stTS and 1 lights stPS. The colours below test the old value, so the tab that was
    // off gets the tint.
    sttp = old == 0 ? 1 : 0;
    LayoutTree& tree = layout_.Tree();
    tree.Get(layout_["stPS"])->color = old == 0 ? kSelectedTab : kWhite;
    tree.Get(layout_["stTS"])->color = old == 0 ? kWhite : kSelectedTab;
    screens_.SwitchMenu("statteams");
}

// ---- Formats ----

float Dashboard::NextMatchFontSize(const std::string& opponent) {
    const int length = CharacterCount(opponent);
    // From 15 characters on, the size drops by one per character: 14 characters give 38, 15 give
    // 37 and 20 give 32.
    return length < 15 ? 38.0f : static_cast<float>(52 - length);
}

void Dashboard::SetText(const char* name, std::string text) {
    // An unknown name throws std::out_of_range; where names repeat, the first one registered is
    // used.
    layout_.Tree().Get(layout_[name])->text = std::move(text);
}

}  // namespace quillor
