#include "ui/parts/DeleteChildren.h"

namespace quillor {

namespace {

bool CarriesImage(const LayoutObject& object) {
    return object.Kind() == LayoutKind::Image || object.Kind() == LayoutKind::Button;
}

}  // namespace

DeleteChildren::DeleteChildren(LayoutTree& tree, LayoutHandle panel)
    : tree_(tree), panel_(panel) {
    listener_ = tree_.AddActiveListener(panel_, [this](LayoutHandle, bool shown) {
        if (!shown) Clear();
    });
}

DeleteChildren::~DeleteChildren() { tree_.RemoveListener(panel_, listener_); }

// Walks the panel and its descendants in draw order, so a row comes before the images inside
// it; those go with the row and their handles no longer resolve when their turn comes.
void DeleteChildren::Clear() {
    bool keptFirst = false;
    for (LayoutHandle handle : tree_.Subtree(panel_)) {
        const LayoutObject* object = tree_.Get(handle);
        if (!object || !CarriesImage(*object)) continue;
        if (!keptFirst) {
            keptFirst = true;
            continue;
        }
        tree_.Destroy(handle);
    }
}

}  // namespace quillor
