#pragma once
// The game's one controller. It lives for the whole run of the app, is reachable everywhere as
// `Manager::mainInstance`, holds the career state (the class-wide values of CareerState), the
// platform services, the world and every screen, and its members are the game's operations.

#include <array>
#include <cstdint>

#include "core/CareerState.h"
#include "platform/Platform.h"
#include "ui/GameLayout.h"

namespace quillor {

class Manager : public CareerState {
public:
    // Creating the controller makes it the main instance and shows the welcome panel.
    explicit Manager(Platform& platform);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    static inline Manager* mainInstance = nullptr;

    // Host services and the screens built on them.
    Platform& platform;
    GameLayout layout;

    // Results of the user's last matches, for the adaptive difficulty.
    std::array<uint8_t, 20> winsloses{};
    uint8_t winslosesIndex = 0;
    // Current tutorial step; lives for one run of the app.
    uint8_t tutor = 0;
};

}  // namespace quillor
