#include "ui/screens/PaceSettings.h"

#include <algorithm>
#include <string>

#include "platform/SettingsStore.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

int Turn(int value, int by, int count) { return ((value + by) % count + count) % count; }

// The settings list, tightened so that seven rows and the career's buttons fit: rows of a
// finger's height, 6 apart, from the list's top.
constexpr float kListTop = 400;
constexpr float kRowHeight = 88;
constexpr float kRowPitch = 94;
constexpr float kListLeft = -472;
constexpr float kListRight = 728;
constexpr float RowY(int index) { return kListTop - kRowHeight / 2 - kRowPitch * index; }
// The existing rows and the career's parts below them, in their new places.
constexpr const char* kExistingRows[] = {"languageRow", "framerateRow", "resultsRow",
                                         "difficultyRow", "volumeRow"};
constexpr int kExistingCount = 5;
constexpr float kCareerCaptionY = RowY(kExistingCount + 2) + kRowHeight / 2 - 32;
constexpr float kCareerButtonsY = kCareerCaptionY - 74;
constexpr float kWarningY = kCareerButtonsY - 84;
// Within a row: the arrows and the value between them, as the other rows have them.
constexpr float kArrowLeft = 116;
constexpr float kArrowRight = 540;
constexpr float kValueX = 328;

}  // namespace

PaceSettings::PaceSettings(SettingsStore& store, GameLayout* layout)
    : store_(store), layout_(layout) {
    matches_ = static_cast<Matches>(std::clamp(store_.GetInt(kMatchesKey, 0), 0, 2));
    veto_ = static_cast<Veto>(std::clamp(store_.GetInt(kVetoKey, 0), 0, 1));
    const int speed = store_.GetInt(kSpeedKey, 1);
    speed_ = speed == 2 || speed == 4 ? speed : 1;
    if (layout_ != nullptr && layout_->Has("settingsUI")) BuildRows();
}

PaceSettings::~PaceSettings() {
    if (listener_ != 0) layout_->Tree().RemoveListener((*layout_)["settingsUI"], listener_);
}

void PaceSettings::Write(std::string_view key, int value) { store_.SetInt(key, value); }

void PaceSettings::TurnMatches(int by) {
    matches_ = static_cast<Matches>(Turn(static_cast<int>(matches_), by, 3));
    Write(kMatchesKey, static_cast<int>(matches_));
    Refresh();
}

void PaceSettings::TurnVeto(int by) {
    veto_ = static_cast<Veto>(Turn(static_cast<int>(veto_), by, 2));
    Write(kVetoKey, static_cast<int>(veto_));
    Refresh();
}

void PaceSettings::SetSpeed(int speed) {
    if (speed != 1 && speed != 2 && speed != 4) return;
    speed_ = speed;
    Write(kSpeedKey, speed_);
}

int PaceSettings::AutoAnswer() const {
    switch (matches_) {
        case Matches::AlwaysSkip: return 1;
        case Matches::AlwaysWatch: return 0;
        case Matches::Ask: break;
    }
    return -1;
}

// ---- The rows ----

void PaceSettings::BuildRows() {
    GameLayout& g = *layout_;
    LayoutTree& tree = g.Tree();
    // The existing list closes up.
    for (int i = 0; i < kExistingCount; ++i) {
        if (!g.Has(kExistingRows[i])) continue;
        LayoutObject* row = tree.Get(g[kExistingRows[i]]);
        row->position.y = RowY(i);
        row->size.y = kRowHeight;
    }
    const auto moveTo = [&](const char* name, float y) {
        if (g.Has(name)) tree.Get(g[name])->position.y = y;
    };
    moveTo("careerCaption", kCareerCaptionY);
    moveTo("exitButton", kCareerButtonsY);
    moveTo("newCareerButton", kCareerButtonsY);
    moveTo("newCareerWarning", kWarningY);

    // The texts follow the language each time the screen opens.
    listener_ = tree.AddActiveListener(g["settingsUI"], [this](LayoutHandle, bool shown) {
        if (shown) Refresh();
    });
    Row("paceMatches", RowY(kExistingCount), "hub_icon_versus", "MatchesSettingLeft",
        "MatchesSettingRight", kExistingCount);
    Row("paceVeto", RowY(kExistingCount + 1), "role_igl", "VetoSettingLeft", "VetoSettingRight",
        kExistingCount + 1);
    Refresh();
}

// A row like the other rings: its frame, icon and caption at the left, the value between its
// arrows at the right.
LayoutHandle PaceSettings::Row(const char* name, float y, const char* icon, const char* left,
                               const char* right, int index) {
    GameLayout& g = *layout_;
    LayoutTree& tree = g.Tree();
    const std::string n = name;
    const float width = kListRight - kListLeft;
    const float half = width / 2;
    const LayoutHandle frame = g.Image(g["settingsUI"], n + "Row", (kListLeft + kListRight) / 2, y,
                                       width, kRowHeight, "row");
    tree.Get(frame)->receivesTouches = false;
    g.Paint(frame, index % 2 == 0 ? "raised" : "rowAlt");
    const LayoutHandle picture = g.Image(frame, n + "Icon", -half + 52, 0, 48, 48, icon);
    g.Paint(picture, "muted");
    tree.Get(picture)->receivesTouches = false;
    g.Style(g.Label(frame, n + "Caption", -half + 100 + 280, 0, 560, 72, 32), "body", "text",
            HAlign::Left);
    for (const bool forward : {false, true}) {
        const LayoutHandle arrow = g.Button(frame, n + (forward ? "Right" : "Left"),
                                            forward ? kArrowRight : kArrowLeft, 0, 88, 88,
                                            forward ? right : left);
        g.Paint(arrow, "raisedHigh");
        const LayoutHandle mark = g.Image(arrow, n + (forward ? "RightIcon" : "LeftIcon"), 0, 0,
                                          40, 40, forward ? "hub_icon_right" : "hub_icon_left");
        g.Paint(mark, "text");
        tree.Get(mark)->receivesTouches = false;
    }
    const LayoutHandle value = g.Label(frame, n + "Text", kValueX, 0, 316, 72, 32);
    g.Style(value, "body", "text", HAlign::Center);
    tree.Get(value)->bold = true;
    return frame;
}

void PaceSettings::Refresh() {
    if (layout_ == nullptr || !layout_->Has("paceMatchesText")) return;
    LayoutTree& tree = layout_->Tree();
    const auto set = [&](const char* name, std::string text) {
        tree.Get((*layout_)[name])->text = std::move(text);
    };
    set("paceMatchesCaption", Tr("Matches", "Матчи", "Spiele"));
    set("paceVetoCaption", Tr("Map veto", "Вето карт", "Kartenwahl"));
    switch (matches_) {
        case Matches::Ask: set("paceMatchesText", Tr("Ask", "Спрашивать", "Fragen")); break;
        case Matches::AlwaysSkip:
            set("paceMatchesText", Tr("Always skip", "Всегда пропускать", "Immer überspringen"));
            break;
        case Matches::AlwaysWatch:
            set("paceMatchesText", Tr("Always watch", "Всегда смотреть", "Immer ansehen"));
            break;
    }
    set("paceVetoText", veto_ == Veto::Coach
                            ? Tr("The coach decides", "Решает тренер", "Trainer entscheidet")
                            : Tr("I decide", "Решаю я", "Ich entscheide"));
}

// ---- Wiring ----

void PaceSettings::RegisterActions(ActionRouter& router) {
    const auto turn = [&router](const char* action, auto call) {
        router.Register(action, [call](std::string_view argument) {
            if (!argument.empty()) return false;
            call();
            return true;
        });
    };
    turn("MatchesSettingLeft", [this] { TurnMatches(-1); });
    turn("MatchesSettingRight", [this] { TurnMatches(+1); });
    turn("VetoSettingLeft", [this] { TurnVeto(-1); });
    turn("VetoSettingRight", [this] { TurnVeto(+1); });
}

}  // namespace quillor
