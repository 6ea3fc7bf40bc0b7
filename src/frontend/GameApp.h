#pragma once
// The game in a window: the one program a player runs. It opens the window (with the size and
// fullscreen state of the last run), loads the world, starts the controller and then runs the
// game loop — waiting for events until something is due, fixed steps of game time, drawing
// only what changed — until the player quits and the career is saved. The pictures are
// prepared while the welcome waits. A new career asked for in the
// settings restarts the game in the same window.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace quillor {

struct GameOptions {
    // The player's data folder (--data-dir); otherwise the usual one.
    std::optional<std::string> dataDir;
    // --career N: the career slot to open, without the list of careers.
    std::optional<int> career;
    // --window WxH; otherwise the size remembered from the last run, or 1280 x 720.
    std::optional<int> width;
    std::optional<int> height;
    bool fullscreen = false;
    // --lang: the interface language of a first run, in place of the system's.
    std::optional<Language> language;
    // The initial world data (teams, players, texts, pictures, fonts, sounds).
    std::filesystem::path worldDir;
};

// Runs the game; the exit code of the program.
int RunGame(const GameOptions& options);

// The world-data folder a program finds beside its installed executable
// (<prefix>/share/quillor/data for <prefix>/bin/quillor), else the source tree's.
std::filesystem::path FindWorldDir();

// The keys the settings store keeps the window in (shared by every career, like "language").
inline constexpr const char* kWindowWidthKey = "windowWidth";
inline constexpr const char* kWindowHeightKey = "windowHeight";
inline constexpr const char* kFullscreenKey = "fullscreen";

}  // namespace quillor
