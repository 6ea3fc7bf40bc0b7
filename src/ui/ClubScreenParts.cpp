/*
 * Creates labels and buttons through the layout and binds their text to translation keys, and
 * replaces the text of existing objects found by name.
 */
#include "ui/ClubScreenParts.h"

#include <utility>

#include "ui/GameLayout.h"
#include "ui/LabelTranslator.h"

namespace quillor {

LayoutHandle CaptionedButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                             const std::string& name, float x, float y, float w, float h,
                             const std::string& action, const std::string& key) {
    LayoutHandle button = layout.Button(parent, name, x, y, w, h, action);
    // The caption is a child of the button at offset 0, 0 with the same size, so it covers the
    // button exactly and moves with it.
    labels.Bind(layout.Label(button, name + "Caption", 0, 0, w, h, 32), key);
    return button;
}

LayoutHandle FixedLabel(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                        const std::string& name, float x, float y, float w, float h,
                        float fontSize, const std::string& key) {
    LayoutHandle label = layout.Label(parent, name, x, y, w, h, fontSize);
    labels.Bind(label, key);
    return label;
}

void SetText(GameLayout& layout, const std::string& name, std::string text) {
    // The object is dereferenced unchecked, so it must have been built before the first call.
    layout.Tree().Get(layout[name])->text = std::move(text);
}

}  // namespace quillor
