/*
 * Shows six values of the player's team as numbers and sliding bars, and passes training requests
 * on to Training. mapCounterTraining holds the chosen map: TransferSettings moves it, MakeTraining
 * hands it over with the team, and the last value row and the map name are drawn from it. A
 * successful training and a map change both end in TrainingMenuUpdate, which is also the screen's
 * drawer. Rows are matched by index alone, so kValueRows and the values array in
 * TrainingMenuUpdate must keep the same order.
 */
#include "ui/TrainingScreen.h"

#include <string>
#include <utility>

#include "club/Training.h"
#include "core/Team.h"
#include "platform/LayoutTree.h"
#include "ui/ActionRouter.h"
#include "ui/GameLayout.h"
#include "ui/LabelTranslator.h"
#include "ui/Screens.h"

namespace quillor {

namespace {

constexpr float kBarWidth = 1000;
constexpr int kRows = 6;

// The rows top to bottom: caption, and the bar scale (a full value gives x 0).
struct ValueRow {
    const char* captionKey;
    // The bar's x is value * scale - 500, so x 0 is reached at 100 with scale 5, at 25 with scale
    // 20 and at 10 with scale 50.
    float scale;
};
constexpr ValueRow kValueRows[kRows] = {
    {"training.energy", 5},    {"training.form", 5},      {"training.chemistry", 5},
    {"training.psychology", 5}, {"training.mapPoints", 20}, {"training.mapPractice", 50},
};

struct TrainButton {
    const char* name;
    // Becomes the argument of the MakeTraining action, so it must be a word Training::MakeTraining
    // knows.
    const char* kind;
    const char* captionKey;
};
constexpr TrainButton kTrainButtons[] = {
    {"trainingForm", "form", "training.trainForm"},
    {"trainingChemistry", "chemistry", "training.trainChemistry"},
    {"trainingPsychology", "psychology", "training.trainPsychology"},
    {"trainingMap", "map", "training.trainMap"},
};

LayoutHandle Caption(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                     std::string name, float x, float y, float w, float h, float fontSize,
                     const std::string& key) {
    LayoutHandle label = layout.Label(parent, std::move(name), x, y, w, h, fontSize);
    labels.Bind(label, key);
    return label;
}

}  // namespace

TrainingScreen::TrainingScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                               LabelTranslator& labels, std::shared_ptr<Team>& myTeam,
                               RandomSource& random)
    : layout_(layout), myTeam_(myTeam), random_(random) {
    Build(labels);
    RegisterActions(router);
    screens.SetScreenDrawer("training", [this] { TrainingMenuUpdate(); });
}

void TrainingScreen::MakeTraining(std::string_view trainType) {
    if (!myTeam_) return;
    // A refused training returns false and skips the redraw. The chosen map is passed for every
    // kind, not just for "map".
    if (Training::MakeTraining(*myTeam_, trainType, mapCounterTraining, random_)) {
        TrainingMenuUpdate();
    }
}

bool TrainingScreen::TransferSettings(int code) {
    // Takes just the two map codes; any other gives false and leaves the choice and the screen
    // untouched.
    if (code != Training::kPreviousMap && code != Training::kNextMap) return false;
    mapCounterTraining = Training::SelectMap(mapCounterTraining, code);
    TrainingMenuUpdate();
    return true;
}

void TrainingScreen::TrainingMenuUpdate() {
    // Without a team the labels and bars keep what they last showed.
    if (!myTeam_) return;
    const Team& team = *myTeam_;
    // In the order of kValueRows. The last entry is tested first, so a counter past the last map
    // shows 0 and is never cast to a Map.
    const int values[kRows] = {
        team.GetEnergy(),
        team.GetForm(),
        team.GetChemistry(),
        team.GetPsychology(),
        team.GetMapPoints(),
        mapCounterTraining <= Training::kLastMap
            ? team.GetMap(static_cast<Map>(mapCounterTraining))
            : 0,
    };
    LayoutTree& tree = layout_.Tree();
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        tree.Get(layout_["trainingValue" + n])->text = std::to_string(values[r]);
        // The bar is moved, not resized: a value of 40 with scale 5 puts it at 200 - 500 = -300.
        tree.Get(layout_["trainingBar" + n])->position.x =
            static_cast<float>(values[r]) * kValueRows[r].scale - 500;
    }
    tree.Get(layout_["trainingMapName"])->text = std::string(Training::MapName(mapCounterTraining));
}

void TrainingScreen::Build(LabelTranslator& labels) {
    const LayoutHandle panel = layout_["trainingUI"];
    Caption(layout_, labels, panel, "trainingTitle", 130, 470, 700, 80, 52, "training.title");
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        // Six rows 90 apart, from 340 down to -110.
        const float y = 340 - 90 * static_cast<float>(r);
        Caption(layout_, labels, panel, "trainingCaption" + n, -450, y, 380, 60, 34,
                kValueRows[r].captionKey);
        layout_.Label(panel, "trainingValue" + n, -200, y, 120, 60, 34);
        const LayoutHandle frame =
            layout_.Panel(panel, "trainingBarFrame" + n, 380, y, kBarWidth, 36);
        // Starts at -500, the place a value of 0 gives, until the first update moves it.
        layout_.Image(frame, "trainingBar" + n, -500, 0, kBarWidth, 36, "bar");
    }

    // The four buttons stand at -380, -40, 300 and 640; each is 300 wide, which leaves 40 between
    // them.
    float x = -380;
    for (const TrainButton& button : kTrainButtons) {
        const LayoutHandle b = layout_.Button(panel, button.name, x, -260, 300, 90,
                                              std::string("MakeTraining:") + button.kind);
        Caption(layout_, labels, b, std::string(button.name) + "Caption", 0, 0, 300, 90, 28,
                button.captionKey);
        x += 340;
    }
    Caption(layout_, labels, panel, "trainingCost", -380, -330, 400, 50, 26, "training.cost");

    Caption(layout_, labels, panel, "trainingSelectCaption", 130, -420, 200, 60, 34,
            "training.map");
    // The code is written into the action text from Training's own constant, so the button and the
    // test in TransferSettings cannot drift apart.
    layout_.Button(panel, "trainingMapPrevious", 280, -420, 80, 80,
                   "TransferSettings:" + std::to_string(Training::kPreviousMap));
    layout_.Label(panel, "trainingMapName", 480, -420, 300, 60, 38);
    layout_.Button(panel, "trainingMapNext", 680, -420, 80, 80,
                   "TransferSettings:" + std::to_string(Training::kNextMap));
}

void TrainingScreen::RegisterActions(ActionRouter& router) {
    // Any other kind of training, or none, does nothing; that is not a slip of the layout.
    router.Register("MakeTraining", [this](std::string_view argument) {
        // The result is true even when there is no team or Training refuses, so a tap without
        // effect still counts as handled.
        MakeTraining(argument);
        return true;
    });
}

}  // namespace quillor
