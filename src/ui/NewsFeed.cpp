/*
 * Headlines are written straight into layout labels, and nupage decides whether the next one fills
 * a free label or pushes the others up.
 */
#include "ui/NewsFeed.h"

#include <vector>

#include "ui/GameLayout.h"

namespace quillor {

NewsFeed::NewsFeed(GameLayout& layout) : tree_(layout.Tree()) {
    const std::vector<LayoutHandle> labels = tree_.FindAll(layout["mainUI"], "evNews");
    for (std::size_t i = 0; i < evNews_.size() && i < labels.size(); ++i) evNews_[i] = labels[i];
}

void NewsFeed::NewsUpdate(const std::string& news) {
    const auto text = [this](int i) -> std::string& { return tree_.Get(evNews_[i])->text; };
    if (nupage < kLabels) {
        text(nupage) = news;
        ++nupage;
        return;
    }
    // Copies from the top down, so each text moves before it is overwritten.
    for (int i = 0; i + 1 < kLabels; ++i) text(i) = text(i + 1);
    text(kLabels - 1) = news;
}

}  // namespace quillor
