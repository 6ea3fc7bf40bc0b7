#pragma once
// Gives the layout's fixed labels their texts from the translation table: each bound label
// takes text `indexString` of the table in the current language whenever it becomes visible,
// so after a language change every screen shows the new language the next time it opens.

#include <string>
#include <vector>

#include "platform/LayoutTree.h"
#include "ui/framework/GameLayout.h"
#include "ui/text/TranslateObject.h"
#include "ui/framework/UiData.h"

namespace quillor {

class LabelTranslator {
public:
    // Binds every translated label of the layout to its text number. A key the table does not
    // know is a fault of the game's own data: it is returned in `unknownKeys` and the label
    // stays empty.
    LabelTranslator(LayoutTree& tree, const GameLayout& layout, const UiData& texts,
                    const TranslateObject& table);

    // Binds one more label, built after the layout (rows and cards of later screens); false
    // when the table has no such key.
    bool Bind(LayoutHandle label, const std::string& key);

    // Rewrites the texts of the bound labels that are visible now.
    void RefreshVisible();

    const std::vector<std::string>& UnknownKeys() const { return unknownKeys_; }

private:
    struct Binding {
        LayoutHandle label;
        TranslateObject text;
    };

    void Refresh(const Binding& binding);
    void Listen(std::size_t binding);

    LayoutTree& tree_;
    const UiData& texts_;
    const TranslateObject& table_;
    std::vector<Binding> bindings_;
    std::vector<std::string> unknownKeys_;
};

}  // namespace quillor
