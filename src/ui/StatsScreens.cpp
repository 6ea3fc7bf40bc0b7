#include "ui/StatsScreens.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/NumberFormat.h"
#include "core/Player.h"
#include "core/Players.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "ui/ActionRouter.h"
#include "ui/ClubScreenParts.h"
#include "ui/GameLayout.h"
#include "ui/Screens.h"

namespace quillor {

namespace {

// The table scrolls in the part of the screen under the tabs; its content panel is moved so
// that the first row shows at the top whenever the table is built.
LayoutHandle BuildContent(GameLayout& layout) {
    LayoutHandle list = layout.Panel(layout["statteamsUI"], "stList", StatsScreens::kRowX, -50,
                                     1300, 900);
    LayoutObject* view = layout.Tree().Get(list);
    view->clipChildren = true;
    view->scrollVertical = true;
    LayoutHandle content = layout.Panel(list, "stContent", -StatsScreens::kRowX, 0, 1400,
                                        2 * StatsScreens::kRowTop);
    // The row cleaner keeps the first image below the panel: the content's own background.
    layout.Image(content, "stContentBack", 0, 0, 0, 0);
    return content;
}

}  // namespace

// The cleaner is constructed from content_, so content_ must stay declared before cleaner_ in the
// class.
StatsScreens::StatsScreens(GameLayout& layout, Screens& screens, LabelTranslator& labels,
                           const Teams& registry, const Players& pool, const uint8_t& sttp)
    : layout_(layout), screens_(screens), registry_(registry), pool_(pool), sttp_(sttp),
      content_(BuildContent(layout)), cleaner_(layout.Tree(), content_) {
    LayoutHandle stats = layout_["statsUI"];
    FixedLabel(layout_, labels, stats, "stTitle", 100, 440, 800, 80, 52, "stats.title");
    CaptionedButton(layout_, labels, stats, "stOpenTables", 100, 0, 420, 100,
                    "SwitchMenu:statteams", "common.continue");

    // The row template, kept hidden beside the content panel so the cleaner leaves it alone.
    template_ = layout_.Image(layout_["statteamsUI"], "stRow", 0, 0, 1200, 100, "row");
    // AddRow finds the two labels by these names in every copy.
    layout_.Label(template_, "nickname", -300, 0, 500, 90, 40);
    layout_.Label(template_, "value", 350, 0, 300, 90, 40);
    layout_.Tree().SetActive(template_, false);
}

// ---- Tables ----

void StatsScreens::Refresh() {
    ClearRows();
    if (sttp_ != 0) {
        const std::vector<std::shared_ptr<Player>> order = PlayersByRating();
        const std::size_t count = std::min<std::size_t>(order.size(), kTopPlayers);
        for (std::size_t i = 0; i < count; ++i) {
            AddRow(order[i]->nickname, FormatFixed(order[i]->GetRating(), 1, 2));
        }
    } else {
        // Every real club: the placeholder ranks last and is left out.
        for (int position = 0; position < registry_.RankingSize() - 1; ++position) {
            const std::shared_ptr<Team> team = registry_.GetTeamPlacement(position);
            if (!team) continue;
            AddRow(team->teamName, std::to_string(team->points));
        }
    }
    // A table opens at its top.
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle list = tree.Get(content_)->Parent();
    if (const auto range = tree.ScrollRange(list)) tree.ScrollTo(list, range->first);
}

std::vector<std::shared_ptr<Player>> StatsScreens::PlayersByRating() const {
    struct Entry {
        float key;
        std::shared_ptr<Player> player;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 1; i < pool_.players.size(); ++i) {
        const std::shared_ptr<Player>& player = pool_.players[i];
        const int place = registry_.GetTeamPlacement(player->teamName);
        // Place 1 adds 2.54 and place 11 adds 2.44, so the bonus can also outweigh a small rating
        // gap: 79.95 at place 1 sorts above 80.00 at place 11. Refresh prints the rating without
        // it.
        const float bonus = static_cast<float>(255 - place) * 0.01f;
        entries.push_back({player->GetRating() + bonus, player});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key > b.key; });
    std::vector<std::shared_ptr<Player>> order;
    order.reserve(entries.size());
    // The entries are discarded afterwards, so their pointers are moved out instead of copied.
    for (Entry& entry : entries) order.push_back(std::move(entry.player));
    return order;
}

LayoutHandle StatsScreens::AddRow(const std::string& nickname, const std::string& value) {
    LayoutTree& tree = layout_.Tree();
    const LayoutHandle row = tree.CreateFromTemplate(template_, content_);
    LayoutObject* object = tree.Get(row);
    // The size is read before this row is appended: the first row stands at 4032, the third at
    // 4032 - 216 = 3816.
    object->position = {kRowX, kRowTop - kRowStep * static_cast<float>(rows_.size())};
    tree.Get(tree.Find(row, "nickname"))->text = nickname;
    tree.Get(tree.Find(row, "value"))->text = value;
    // The template is inactive, so the copy is switched on once its texts are set.
    tree.SetActive(row, true);
    rows_.push_back(row);
    return row;
}

// Rows the cleaner has not taken yet (a table rebuilt while shown) go before new ones come.
void StatsScreens::ClearRows() {
    for (const LayoutHandle row : rows_) {
        // The cleaner may already have destroyed a row when the screen was hidden, so each handle
        // is tested first.
        if (layout_.Tree().IsValid(row)) layout_.Tree().Destroy(row);
    }
    rows_.clear();
}

// ---- Wiring ----

void StatsScreens::RegisterActions(ActionRouter&) {
    screens_.SetScreenDrawer("statteams", [this] { Refresh(); });
}

}  // namespace quillor
