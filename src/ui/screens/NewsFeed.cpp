#include "ui/screens/NewsFeed.h"

#include "ui/framework/GameLayout.h"
#include "ui/parts/ScreenKit.h"

namespace quillor {

NewsFeed::NewsFeed(GameLayout& layout)
    : tree_(layout.Tree()),
      evNews_(layout.Kept<Parts>().lines),
      empty_(layout.Kept<Parts>().empty) {}

// ---- Building ----

// The news feed on the second page: four headlines, the newest at the bottom, each on a row
// that shows once it holds one; until the first, a line says that none has come yet.
void NewsFeed::Build(GameLayout& g, LayoutHandle page) {
    LayoutTree& tree = g.Tree();
    Parts parts;
    Title(g, page, "mmTitle2", "dashboard.news");
    LayoutHandle empty = StyledLabel(g, page, "mmNewsEmpty", grid::kCentreX, 200, 1200, 120, "body",
                                     "muted", HAlign::Center, "dashboard.noNews");
    tree.Get(empty)->wrap = true;
    parts.empty = empty;
    float y = 330;
    for (int i = 0; i < kLabels; ++i) {
        LayoutHandle row = Card(g, page, "mmNewsRow", {grid::kLeft, grid::kRight, y - 60, y + 60},
                                {.picture = "row"});
        g.Paint(row, i % 2 == 0 ? "raised" : "rowAlt");
        Decoration(g, row, "mmNewsIcon", -grid::kWidth / 2 + 48, 0, 40, 40, "hub_icon_news",
                   "muted");
        LayoutHandle line = StyledLabel(g, row, "evNews", 44, 0, grid::kWidth - 136, 104,
                                        "body", "text", HAlign::Left);
        tree.Get(line)->wrap = true;
        parts.lines[static_cast<std::size_t>(i)] = line;
        tree.SetActive(row, false);
        y -= 136;
    }
    g.Keep(parts);
}

// ---- Headlines ----

void NewsFeed::NewsUpdate(const std::string& news) {
    const auto text = [this](int i) -> std::string& { return tree_.Get(evNews_[i])->text; };
    if (nupage < kLabels) {
        text(nupage) = news;
        Show(nupage);
        ++nupage;
        return;
    }
    for (int i = 0; i + 1 < kLabels; ++i) text(i) = text(i + 1);
    text(kLabels - 1) = news;
}

// A headline's row shows once it holds one, and the line that says there is no news yet goes.
void NewsFeed::Show(int label) {
    const LayoutObject* line = tree_.Get(evNews_[label]);
    if (line == nullptr) return;
    // A label on a row of its own shows with it; one placed on the page itself is always shown.
    const LayoutObject* row = tree_.Get(line->Parent());
    if (row != nullptr && row->Kind() == LayoutKind::Image) tree_.SetActive(row->Self(), true);
    if (!empty_.IsNull()) tree_.SetActive(empty_, false);
}

}  // namespace quillor
