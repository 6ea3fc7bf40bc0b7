/*
 * Takes the language from the first locale variable that is not empty; that one decides even
 * without a known prefix, so LC_ALL=C with LANG=de_DE gives English.
 */
#include "platform/DeviceInfo.h"

#include <cstdlib>
#include <string_view>

namespace quillor {

DeviceInfo DeviceInfo::FromEnvironment() {
    DeviceInfo info;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        const std::string_view locale(value);
        if (locale.substr(0, 2) == "ru") info.systemLanguage = "Russian";
        else if (locale.substr(0, 2) == "de") info.systemLanguage = "German";
        break;
    }
    return info;
}

}  // namespace quillor
