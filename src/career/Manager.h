#pragma once
// The game's one controller. It lives for the whole run of the app, is reachable everywhere as
// `Manager::mainInstance`, holds the career state (the class-wide values of CareerState), the
// platform services, the world and every screen, and its members are the game's operations.
// Operations of a subsystem forward to the object that carries them out.

#include <array>
#include <cstdint>
#include <string>

#include "core/CareerState.h"
#include "platform/Platform.h"
#include "ui/ActionRouter.h"
#include "ui/AdManager.h"
#include "ui/GameLayout.h"
#include "ui/IconTables.h"
#include "ui/LabelTranslator.h"
#include "ui/Screens.h"
#include "ui/SettingsScreen.h"
#include "ui/TranslateObject.h"
#include "ui/UiData.h"

namespace quillor {

class Manager : public CareerState, public IconTables {
public:
    // Creating the controller makes it the main instance, builds the screens from the
    // interface data, wires every button and shows the welcome panel.
    Manager(Platform& platform, const UiData& uiData);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    static inline Manager* mainInstance = nullptr;

    // Host services and the screens built on them, in the order they are set up.
    Platform& platform;
    GameLayout layout;
    ActionRouter actions;
    TranslateObject translateObject;
    LabelTranslator labels;
    AdManager adManager;
    Screens screens;
    SettingsScreen settings;

    // Localization: text n of the translation table in the current language.
    const std::string& GetTranslate(int n) const { return translateObject.GetTranslate(n); }

    // Screens and pop-ups.
    void SwitchMenu(std::string menu) { screens.SwitchMenu(std::move(menu)); }
    void ShowPopUp(std::string text) { screens.ShowPopUp(std::move(text)); }
    void HidePopUp() { screens.HidePopUp(); }
    void ShowPopUpAsk(std::string text, bool showAdd) { screens.ShowPopUpAsk(std::move(text), showAdd); }
    void AgreePopUpAsk(bool switchMenu) { screens.AgreePopUpAsk(switchMenu); }
    void DisagreePopUpAsk(bool switchMenu) { screens.DisagreePopUpAsk(switchMenu); }
    void HidePopUpAsk() { screens.HidePopUpAsk(); }
    void ShowPopUpAc() { screens.ShowPopUpAc(); }
    void HidePopUpAc() { screens.HidePopUpAc(); }
    void MainMenuSwitchPage() { screens.MainMenuSwitchPage(); }
    RoutineHandle MovingMenu() { return screens.MovingMenu(); }

    // Settings: the frame step follows the frame-rate setting (restart: the menu background
    // picks the new step up at once).
    void FrameLangugage(bool restart) { settings.FrameLangugage(restart); }

    // Results of the user's last matches, for the adaptive difficulty.
    std::array<uint8_t, 20> winsloses{};
    uint8_t winslosesIndex = 0;
    // Current tutorial step; lives for one run of the app.
    uint8_t tutor = 0;
};

}  // namespace quillor
