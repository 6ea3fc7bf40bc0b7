#pragma once
// The training screen ("training"): six values of the user's club with a bar each (energy,
// form, chemistry, psychology, map points, the practice of the chosen map), the four
// training buttons and the map selector.
//
// Objects, under trainingUI: trainingValue<r> (the value as a number) and trainingBar<r> (its
// bar inside trainingBarFrame<r>, placed at x = value x scale - 500 so that a full bar sits at
// 0) for rows r 0 to 5; trainingMapName (MIRAGE ... ANCIENT); the buttons trainingForm,
// trainingChemistry, trainingPsychology and trainingMap (MakeTraining:<kind>) and the map
// arrows trainingMapPrevious and trainingMapNext (TransferSettings:11 and TransferSettings:12:
// the transfer screens' shared entry hands the two codes to TransferSettings here).

#include <cstdint>
#include <memory>
#include <string_view>

namespace quillor {

class ActionRouter;
class GameLayout;
class LabelTranslator;
class RandomSource;
class Screens;
class Team;

class TrainingScreen {
public:
    // Builds the screen's objects, registers its actions and its drawer. Every reference must
    // outlive the screen; myTeam is read afresh at every use.
    TrainingScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                   LabelTranslator& labels, std::shared_ptr<Team>& myTeam, RandomSource& random);

    // The map chosen for map training, 0 (Mirage) to 6 (Ancient).
    uint8_t mapCounterTraining = 0;

    // One training of the user's club ("form", "chemistry", "psychology" or "map"); the
    // screen is redrawn after a training that took place. Nothing else happens otherwise; a
    // tapped button (MakeTraining:<kind>) whose training cannot take place looks disabled and
    // says why in one line instead.
    void MakeTraining(std::string_view trainType);

    // The map selector, the training part of the shared TransferSettings entry: 11 the
    // previous map, 12 the next, stopping at either end; the screen is redrawn. Other codes
    // are not the selector's and answer false.
    bool TransferSettings(int code);

    // Draws the screen from the user's club.
    void TrainingMenuUpdate();

private:
    void Build(LabelTranslator& labels);
    void RegisterActions(ActionRouter& router);

    GameLayout& layout_;
    Screens& screens_;
    std::shared_ptr<Team>& myTeam_;
    RandomSource& random_;
};

}  // namespace quillor
