#pragma once
// Every picture the screens can show must have its file: a key without one is a fault of the
// game's own data, found at start-up (named, so it can be fixed) rather than as an empty box in
// the middle of a career.

#include <string>
#include <vector>

#include "platform/LayoutTree.h"

namespace quillor {

struct UiData;

// The picture keys that objects of the tree (shown or not, templates included) and the theme's
// frames name, without a file in the data's pictures folder; each once, in tree order.
std::vector<std::string> MissingPictures(const LayoutTree& tree, const UiData& data);

}  // namespace quillor
