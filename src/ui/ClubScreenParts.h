#pragma once
// Pieces the club's screens build under their panels: buttons and labels whose fixed text
// comes from the translation table, bound through the label translator since they are built
// after the layout.

#include <string>

#include "platform/LayoutTree.h"

namespace quillor {

class GameLayout;
class LabelTranslator;

// A button with a caption label named name + "Caption" showing text `key` of the table.
LayoutHandle CaptionedButton(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                             const std::string& name, float x, float y, float w, float h,
                             const std::string& action, const std::string& key);
// A label showing text `key` of the table.
LayoutHandle FixedLabel(GameLayout& layout, LabelTranslator& labels, LayoutHandle parent,
                        const std::string& name, float x, float y, float w, float h,
                        float fontSize, const std::string& key);
// Sets a label's text, or an image's picture; a name the layout lacks is a programming error.
void SetText(GameLayout& layout, const std::string& name, std::string text);

}  // namespace quillor
