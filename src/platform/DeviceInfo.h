#pragma once
// Facts about the device the game runs on: the system language and the display's refresh rate.
// A headless run gets the defaults; the windowed game fills them from the host.

#include <string>

namespace quillor {

struct DeviceInfo {
    // The system language by its English name ("Russian", "German", "English", ...).
    std::string systemLanguage = "English";
    // Display refresh rate in frames per second.
    int refreshRate = 60;

    // Reads the language from the usual locale variables (LC_ALL, LC_MESSAGES, LANG):
    // "ru..." is Russian, "de..." German, anything else English.
    static DeviceInfo FromEnvironment();
};

}  // namespace quillor
