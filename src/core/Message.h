#pragma once
// A text the game shows, in the three interface languages. Rules return these; the interface
// picks the one of the current language.

#include <string>

#include "core/Enums.h"

namespace quillor {

struct Message {
    std::string english;
    std::string russian;
    std::string german;

    const std::string& In(Language language) const {
        switch (language) {
            case Language::Russian: return russian;
            case Language::German: return german;
            default: return english;
        }
    }
};

}  // namespace quillor
