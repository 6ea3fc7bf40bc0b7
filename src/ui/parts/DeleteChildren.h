#pragma once
// Clears the rows a screen generated while it was shown: when its panel is hidden, every
// object below it that carries an image (an image or a button) is destroyed with everything
// under it, except the first such object, normally the panel's own background. A screen that
// builds its rows each time it opens (the world ranking list) therefore starts empty.

#include "platform/LayoutTree.h"

namespace quillor {

class DeleteChildren {
public:
    // Attaches to `panel`; the tree must outlive the cleaner.
    DeleteChildren(LayoutTree& tree, LayoutHandle panel);
    ~DeleteChildren();
    DeleteChildren(const DeleteChildren&) = delete;
    DeleteChildren& operator=(const DeleteChildren&) = delete;

    // The clean-up itself, run whenever the panel is hidden; callable directly as well.
    void Clear();

private:
    LayoutTree& tree_;
    LayoutHandle panel_;
    LayoutListenerId listener_ = 0;
};

}  // namespace quillor
