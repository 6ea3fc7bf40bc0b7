/*
 * Keeps four player choices in memory and in the settings store, and shows three of them as rows
 * on the settings panel. The constructor loads the values and repairs bad ones, and each turn then
 * changes the member, writes it to the store and redraws the rows through Refresh. Without a
 * layout or its settings panel the values still load, turn and save, and only the drawing is
 * skipped.
 */
#include "ui/screens/PaceSettings.h"

#include <algorithm>
#include <string>

#include "platform/Scheduler.h"
#include "platform/SettingsStore.h"
#include "ui/framework/ActionRouter.h"
#include "ui/framework/GameLayout.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

// Steps around a ring of count values in either direction. The remainder of a negative number is
// negative in C++, so count is added before the second remainder: from 0 by -1 with count 3 gives
// -1, then 2, which is the last value.
int Turn(int value, int by, int count) { return ((value + by) % count + count) % count; }

}  // namespace

PaceSettings::PaceSettings(SettingsStore& store, GameLayout* layout, Scheduler* scheduler)
    : store_(store), layout_(layout), scheduler_(scheduler) {
    // A stored number outside the enum is pulled to its nearest end, so 7 becomes AlwaysWatch and
    // the cast stays in range.
    matches_ = static_cast<Matches>(std::clamp(store_.GetInt(kMatchesKey, 0), 0, 2));
    veto_ = static_cast<Veto>(std::clamp(store_.GetInt(kVetoKey, 0), 0, 1));
    const int speed = store_.GetInt(kSpeedKey, 1);
    // Clamping would let 3 through, so anything but 2 or 4 falls back to 1.
    speed_ = speed == 2 || speed == 4 ? speed : 1;
    motion_ = store_.GetInt(kMotionKey, 1) != 0;
    if (scheduler_ != nullptr) scheduler_->SetAmbientMotion(motion_);
    // From here on rows_ stays null and listener_ stays 0 when there is no panel, which is what
    // Refresh and the destructor test.
    if (layout_ == nullptr || !layout_->Has("settingsUI")) return;
    rows_ = &layout_->Kept<SettingsScreen::Parts>();
    // The texts follow the language each time the screen opens.
    listener_ = layout_->Tree().AddActiveListener((*layout_)["settingsUI"], [this](LayoutHandle, bool shown) {
        if (shown) Refresh();
    });
    Refresh();
}

PaceSettings::~PaceSettings() {
    // The listener holds this object's address, so it must go before the object does. A nonzero id
    // also means layout_ was given.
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

void PaceSettings::TurnMotion(int by) {
    // With two values a step of one either way flips the setting.
    motion_ = Turn(motion_ ? 1 : 0, by, 2) == 1;
    Write(kMotionKey, motion_ ? 1 : 0);
    if (scheduler_ != nullptr) scheduler_->SetAmbientMotion(motion_);
    Refresh();
}

void PaceSettings::SetSpeed(int speed) {
    if (speed != 1 && speed != 2 && speed != 4) return;
    speed_ = speed;
    // No row shows the speed, so nothing is redrawn.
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

void PaceSettings::SetText(LayoutHandle label, std::string text) {
    if (LayoutObject* object = layout_->Tree().Get(label)) object->text = std::move(text);
}

void PaceSettings::Refresh() {
    if (rows_ == nullptr) return;
    SetText(rows_->matches.caption, Tr("Matches", "Матчи", "Spiele"));
    SetText(rows_->veto.caption, Tr("Map Veto", "Выбор карт", "Kartenwahl"));
    SetText(rows_->motion.caption, Tr("Background Motion", "Движение фона", "Bewegter Hintergrund"));
    switch (matches_) {
        case Matches::Ask: SetText(rows_->matches.value, Tr("Ask", "Спрашивать", "Fragen")); break;
        case Matches::AlwaysSkip:
            SetText(rows_->matches.value, Tr("Always skip", "Всегда пропускать", "Immer überspringen"));
            break;
        case Matches::AlwaysWatch:
            SetText(rows_->matches.value, Tr("Always watch", "Всегда смотреть", "Immer ansehen"));
            break;
    }
    SetText(rows_->veto.value, veto_ == Veto::Coach
                                   ? Tr("The coach decides", "Решает тренер", "Trainer entscheidet")
                                   : Tr("I decide", "Решаю я", "Ich entscheide"));
    SetText(rows_->motion.value, motion_ ? Tr("On", "Вкл.", "An") : Tr("Off", "Выкл.", "Aus"));
}

// ---- Wiring ----

void PaceSettings::RegisterActions(ActionRouter& router) {
    // Each handler keeps its own copy of call, which holds this object's address. A press that
    // carries an argument is turned down and changes nothing.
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
    turn("MotionSettingLeft", [this] { TurnMotion(-1); });
    turn("MotionSettingRight", [this] { TurnMotion(+1); });
}

}  // namespace quillor
