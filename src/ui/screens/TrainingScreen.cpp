/*
 * Shows six values of the user's club as numbers and bars, and runs the trainings that raise them.
 * Two constant tables drive it: kValueRows gives captions and bar scales by row, kTrainButtons the
 * buttons, their training kinds and the rows they stand beside; Build and TrainingMenuUpdate both
 * walk them. A tapped training first passes Training::Refusal, whose message goes to a pop-up, and
 * only then reaches MakeTraining, which redraws after a success. The chosen map,
 * mapCounterTraining, is shared by the practice row, the map's name and the trainings.
 */
#include "ui/screens/TrainingScreen.h"

#include <optional>
#include <string>
#include <utility>

#include "club/Training.h"
#include "core/Team.h"
#include "platform/LayoutTree.h"
#include "ui/framework/ActionRouter.h"
#include "ui/parts/ClubScreenParts.h"
#include "ui/framework/GameLayout.h"
#include "ui/text/LabelTranslator.h"
#include "ui/framework/Screens.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

constexpr int kRows = 6;

// The rows top to bottom: caption, and the bar scale (a full value gives x 0).
struct ValueRow {
    const char* captionKey;
    float scale;
};
// The order must match the values array in TrainingMenuUpdate, since both are indexed by the row.
// The scale is 500 divided by the full value: 5 for values up to 100, 20 for up to 25 map points,
// 50 for up to 10 in map practice.
constexpr ValueRow kValueRows[kRows] = {
    {"training.energy", 5},    {"training.form", 5},      {"training.chemistry", 5},
    {"training.psychology", 5}, {"training.mapPoints", 20}, {"training.mapPractice", 50},
};

// Each training button stands beside the value it raises, on the right card; the map
// selector stands beside the map points and the map training beside the map's practice.
struct TrainButton {
    const char* name;
    const char* kind;
    const char* captionKey;
    int row;
};
// The last number is the value's row in kValueRows. Rows 0 and 4 have no button: the cost line
// stands level with the energy and the map selector with the map points.
constexpr TrainButton kTrainButtons[] = {
    {"trainingForm", "form", "training.trainForm", 1},
    {"trainingChemistry", "chemistry", "training.trainChemistry", 2},
    {"trainingPsychology", "psychology", "training.trainPsychology", 3},
    {"trainingMap", "map", "training.trainMap", 5},
};
constexpr int kMapSelectorRow = 4;

// Two cards of the same height, the values on seven columns, the trainings on five.
constexpr float kCardHeight = 828;
constexpr float kCardY = grid::kBodyTop - kCardHeight / 2;
constexpr float kHeadingY = kCardHeight / 2 - 36;
constexpr float kRowsTop = kCardHeight / 2 - 108;
constexpr float kRowHeight = 104;
constexpr float kRowGap = 16;
constexpr float kValueRowWidth = 904;
constexpr float kTrainWidth = 632;
// The bars' length follows from their placement: a value from empty to full moves the bar
// by 500.
constexpr float kBarLength = 500;

float RowY(int row) {
    // Row 0 stands at 306 - 52 = 254 and each further row 120 lower, down to -346 for row 5. Both
    // cards use it, which keeps a button level with its value.
    return kRowsTop - kRowHeight / 2 - (kRowHeight + kRowGap) * static_cast<float>(row);
}

}  // namespace

TrainingScreen::TrainingScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                               LabelTranslator& labels, std::shared_ptr<Team>& myTeam,
                               RandomSource& random)
    : layout_(layout), screens_(screens), myTeam_(myTeam), random_(random) {
    // The objects must exist before the drawer can run, because TrainingMenuUpdate finds them by
    // name.
    Build(labels);
    RegisterActions(router);
    screens.SetScreenDrawer("training", [this] { TrainingMenuUpdate(); });
}

void TrainingScreen::MakeTraining(std::string_view trainType) {
    if (!myTeam_) return;
    // A training that did not take place returns false and changes nothing on the screen. The taps
    // of the buttons explain a refusal before they get here; a direct call stays silent.
    if (Training::MakeTraining(*myTeam_, trainType, mapCounterTraining, random_)) {
        TrainingMenuUpdate();
    }
}

bool TrainingScreen::TransferSettings(int code) {
    // The codes are tested before anything changes, so a foreign code leaves the map and the
    // screen as they were. At either end of the maps SelectMap keeps the map, and the answer is
    // still true.
    if (code != Training::kPreviousMap && code != Training::kNextMap) return false;
    mapCounterTraining = Training::SelectMap(mapCounterTraining, code);
    TrainingMenuUpdate();
    return true;
}

void TrainingScreen::TrainingMenuUpdate() {
    if (!myTeam_) return;
    const Team& team = *myTeam_;
    // Read in the order of kValueRows. The counter is a public field, so it is checked against the
    // last map before it is cast; beyond that the practice shows 0.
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
        // Moves the bar inside its frame instead of resizing it. An energy of 60 gives 60 x 5 -
        // 500 = -200, and a map practice of 7 gives 7 x 50 - 500 = -150; 0 puts the bar a full
        // length to the left.
        tree.Get(layout_["trainingBar" + n])->position.x =
            static_cast<float>(values[r]) * kValueRows[r].scale - 500;
    }
    tree.Get(layout_["trainingMapName"])->text = std::string(Training::MapName(mapCounterTraining));
    // A training that would do nothing looks disabled; its tap says why.
    for (const TrainButton& button : kTrainButtons) {
        // The caption is looked up beneath the button under its name plus "Caption", so that it
        // dims together with the button. Since this runs on every redraw, choosing another map
        // also updates the map training's look.
        const LayoutHandle handle = layout_[button.name];
        LookEnabled(layout_, handle, tree.Find(handle, std::string(button.name) + "Caption"),
                    !Training::Refusal(team, button.kind, mapCounterTraining));
    }
}

void TrainingScreen::Build(LabelTranslator& labels) {
    using namespace grid;
    const LayoutHandle panel = layout_["trainingUI"];
    ScreenTitle(layout_, labels, panel, "trainingTitle", "training.title");

    const LayoutHandle values = Card(layout_, panel, "trainingValues", SpanCentre(0, 7), kCardY,
                                     SpanWidth(7), kCardHeight, kSurfaceCard);
    Heading(layout_, labels, values, "trainingValuesCaption", 0, kHeadingY, kValueRowWidth, 40,
            "training.condition");
    constexpr float left = -kValueRowWidth / 2;
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        const LayoutHandle row =
            TableRow(layout_, values, "trainingRow" + n, 0, RowY(r), kValueRowWidth, kRowHeight, r);
        // The caption is 260 wide, so its centre lies 130 beyond the margin of 24. It ends at
        // -168, the number spans -160 to -80 and the bar's frame -64 to 436, which leaves 16 at
        // the right edge.
        TextLabel(layout_, labels, row, "trainingCaption" + n, left + 24 + 130, 0, 260, 56,
                  kValueRows[r].captionKey, "body", "text", HAlign::Left);
        Cell(layout_, row, "trainingValue" + n, -120, 0, 80, 56, "number", "text", HAlign::Right);
        ValueBar(layout_, row, "trainingBarFrame" + n, "trainingBar" + n,
                 kValueRowWidth / 2 - 16 - kBarLength / 2, 0, kBarLength, 24, false);
    }

    const LayoutHandle train = Card(layout_, panel, "trainingActions", SpanCentre(7, 5), kCardY,
                                    SpanWidth(5), kCardHeight, kSurfaceCard);
    Heading(layout_, labels, train, "trainingActionsCaption", 0, kHeadingY, kTrainWidth, 40,
            "training.train");
    TextLabel(layout_, labels, train, "trainingCost", 0, RowY(0), kTrainWidth, 56,
              "training.cost", "caption", "muted");
    for (const TrainButton& button : kTrainButtons) {
        // The kind after the colon is what the MakeTraining handler receives as its argument, so
        // it has to be a word that Training knows.
        ActionButton(layout_, labels, train, button.name, 0, RowY(button.row), kTrainWidth,
                     kRowHeight, std::string("MakeTraining:") + button.kind, button.captionKey,
                     false);
    }
    const float mapY = RowY(kMapSelectorRow);
    TextLabel(layout_, labels, train, "trainingSelectCaption", -kTrainWidth / 2 + 72, mapY, 144,
              56, "training.map", "label", "muted", HAlign::Left);
    // These codes are not registered by this screen. The TransferSettings action belongs to the
    // transfers screen, which passes 11 and 12 on through its trainingMap callback.
    ArrowButton(layout_, train, "trainingMapPrevious", -120, mapY,
                "TransferSettings:" + std::to_string(Training::kPreviousMap), false);
    Cell(layout_, train, "trainingMapName", 76, mapY, 256, 56, "body", "text");
    layout_.Tree().Get(layout_["trainingMapName"])->bold = true;
    ArrowButton(layout_, train, "trainingMapNext", kTrainWidth / 2 - kTouch / 2, mapY,
                "TransferSettings:" + std::to_string(Training::kNextMap), true);
}

void TrainingScreen::RegisterActions(ActionRouter& router) {
    // Any other kind of training, or none, does nothing; that is not a slip of the layout.
    router.Register("MakeTraining", [this](std::string_view argument) {
        // A tapped training that cannot take place (its button looks disabled) says why.
        if (myTeam_) {
            // The refusal is asked for at the moment of the tap, with the club and map as they are
            // now, not as last drawn. Without a club the check is skipped and MakeTraining returns
            // at once.
            if (std::optional<Message> refusal =
                    Training::Refusal(*myTeam_, argument, mapCounterTraining)) {
                screens_.ShowPopUp(Tr(*refusal));
                return true;
            }
        }
        MakeTraining(argument);
        return true;
    });
}

}  // namespace quillor
