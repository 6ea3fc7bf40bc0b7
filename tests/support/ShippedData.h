#pragma once
// The data shipped with the game, loaded once per test program: the initial world, the
// interface data, and the translation table built from it. A fault in the shipped data fails
// the program at once, naming the file and the entry.

#include <stdexcept>

#include "core/WorldData.h"
#include "ui/text/TranslateObject.h"
#include "ui/framework/UiData.h"

namespace quillor::test {

inline const WorldData& ShippedWorld() {
    static const WorldData data = [] {
        WorldDataResult loaded = LoadWorldData();
        if (!loaded.data) throw std::runtime_error(loaded.error);
        return *loaded.data;
    }();
    return data;
}

inline const UiData& ShippedUiData() {
    static const UiData data = [] {
        UiDataResult loaded = LoadUiData();
        if (!loaded.data) throw std::runtime_error(loaded.error);
        return *loaded.data;
    }();
    return data;
}

inline TranslateObject ShippedTranslationTable() {
    TranslateObject table;
    table.defaultTexts = ShippedUiData().DefaultTexts();
    return table;
}

}  // namespace quillor::test
