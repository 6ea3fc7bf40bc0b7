#pragma once
// What the fuzz targets that resume a harmed save do with it: the game's start on the platform
// they set up, then two days played by the autopilot through the screens. Only a crash or a
// sanitizer's report counts; what the game makes of the harm is its own business.

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "core/WorldData.h"
#include "platform/Platform.h"
#include "ui/framework/ClassWideState.h"
#include "ui/framework/HeadlessDriver.h"
#include "ui/framework/UiData.h"

namespace quillor {

inline void PlayTwoDays(Platform& platform, const UiData& ui, const WorldData& world) {
    ResetClassWideState();
    {
        Manager manager(platform, ui, world);
        HeadlessDriver driver(platform.layout, platform.scheduler, manager.actions);
        CareerAutopilot autopilot(manager, driver);
        if (autopilot.Begin(std::nullopt)) {
            for (int day = 0; day < 2 && autopilot.PlayDay(); ++day) {
            }
        }
        manager.screens.StopRoutines();
    }
    platform.scheduler.Clear();
}

}  // namespace quillor
