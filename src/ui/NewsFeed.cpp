#include "ui/NewsFeed.h"

#include <vector>

#include "ui/GameLayout.h"

namespace quillor {

NewsFeed::NewsFeed(GameLayout& layout) : tree_(layout.Tree()) {
    const std::vector<LayoutHandle> labels = tree_.FindAll(layout["mainUI"], "evNews");
    for (std::size_t i = 0; i < evNews_.size() && i < labels.size(); ++i) evNews_[i] = labels[i];
    if (layout.Has("mmNewsEmpty")) empty_ = layout["mmNewsEmpty"];
}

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
