#include "ui/parts/SlideTextMenu.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/CareerState.h"
#include "ui/framework/AnimationRate.h"

namespace quillor {

namespace {

constexpr float kNoLimit = std::numeric_limits<float>::max();

// Font sizes change in whole points, spread so that each setting ends on the same sizes. The
// four inner items change by 10 points in all, the two edge items (coming in, going out) by 27
// (28 at setting 2, where the caps stop them on 27 and 0).
float InnerPoints(int rateSetting, int step) {
    if (rateSetting == 0) return (step >= 3 && step <= 30 && step % 3 == 0) ? 1.0f : 0.0f;
    if (rateSetting == 1) return (step >= 1 && step <= 10) ? 1.0f : 0.0f;
    return (step >= 1 && step <= 5) ? 2.0f : 0.0f;
}

float EdgePoints(int rateSetting, int step) {
    if (rateSetting == 0) return step <= 26 ? 1.0f : 0.0f;
    if (rateSetting == 1) return step <= 8 ? 3.0f : 0.0f;
    return step <= 6 ? 4.0f : 0.0f;
}

}  // namespace

SlideTextMenu::SlideTextMenu(LayoutTree& tree, Scheduler& scheduler)
    : tree_(tree), scheduler_(scheduler) {}

SlideTextMenu::~SlideTextMenu() {
    scheduler_.StopAll(this);
    for (const Binding& binding : bindings_) tree_.RemoveListener(binding.object, binding.id);
}

void SlideTextMenu::Arrange(Color centre) {
    const int count = static_cast<int>(std::min(texts.size(), text.size()));
    for (int i = 0; i < count; ++i) {
        const int distance = std::abs(i - page);
        const float side = i < page ? -1.0f : 1.0f;
        if (LayoutObject* rect = tree_.Get(texts[i])) {
            if (distance == 0) rect->position.x = 0;
            else if (distance == 1) rect->position.x = side * kInnerOffset;
            else rect->position.x = side * kOuterOffset;
        }
        if (LayoutObject* label = tree_.Get(text[i])) {
            const float shade = distance == 0 ? 0.0f : distance == 1 ? 0.5f : 0.75f;
            label->fontSize = distance <= 2 ? kCentreFontSize - 10.0f * distance : 0.0f;
            label->color = {centre.r - shade, centre.g - shade, centre.b - shade, label->color.a};
        }
    }
}

void SlideTextMenu::Left() {
    if (transition || page == 0) return;
    scheduler_.Start(this, Move(-1));
}

void SlideTextMenu::Right() {
    if (transition || page + 1 >= static_cast<int>(std::min(texts.size(), text.size()))) return;
    scheduler_.Start(this, Move(+1));
}

void SlideTextMenu::BindArrows(LayoutHandle leftButton, LayoutHandle rightButton) {
    bindings_.push_back({leftButton, tree_.AddTapListener(leftButton, [this](LayoutHandle) { Left(); })});
    bindings_.push_back(
        {rightButton, tree_.AddTapListener(rightButton, [this](LayoutHandle) { Right(); })});
}

// The items on the side the row comes from move one place towards the centre, brighten and
// grow; the centre and the item beyond it on the other side move away, darken and shrink. The
// parked item next to the incoming side grows into view where it stands, and the outer item on
// the far side shrinks out of view.
Routine SlideTextMenu::Move(int towards) {
    transition = true;
    const int p = page;
    const int rate = AnimationRate::Index();
    const float wait = CareerState::frameTime;
    const int steps = AnimationRate::Steps(rate);
    const float n = static_cast<float>(steps);
    const float away = static_cast<float>(-towards);  // the direction the items slide
    for (int step = 0; step < steps; ++step) {
        const float inner = InnerPoints(rate, step);
        const float edge = EdgePoints(rate, step);
        Shift(p + 2 * towards, away * 125 / n, 0.25f / n, inner, -kNoLimit, kNoLimit);
        Shift(p + towards, away * 175 / n, 0.5f / n, inner, -kNoLimit, kNoLimit);
        Shift(p, away * 175 / n, -0.5f / n, -inner, -kNoLimit, kNoLimit);
        Shift(p - towards, away * 125 / n, -0.25f / n, -inner, -kNoLimit, kNoLimit);
        Shift(p + 3 * towards, 0, 0, edge, 0, kEdgeFontSize);
        Shift(p - 2 * towards, 0, 0, -edge, 0, kEdgeFontSize);
        co_await Seconds(wait);
    }
    page = p + towards;
    transition = false;
}

// One step of one item; items outside the list and destroyed objects are skipped.
void SlideTextMenu::Shift(int item, float dx, float shade, float points, float minPoints,
                          float maxPoints) {
    if (item < 0 || item >= static_cast<int>(std::min(texts.size(), text.size()))) return;
    if (LayoutObject* rect = tree_.Get(texts[item])) rect->position.x += dx;
    if (LayoutObject* label = tree_.Get(text[item])) {
        label->color.r += shade;
        label->color.g += shade;
        label->color.b += shade;
        label->fontSize = std::clamp(label->fontSize + points, minPoints, maxPoints);
    }
}

}  // namespace quillor
