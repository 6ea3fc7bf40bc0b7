/*
 * Holds the rectangle test, the touch default of each kind and the copying of templates into
 * detached objects that the tree then links in.
 */
#include "platform/LayoutObject.h"

#include <utility>

namespace quillor {

bool LayoutRect::Contains(float x, float y) const {
    const float halfW = size.x / 2;
    const float halfH = size.y / 2;
    return x >= centre.x - halfW && x < centre.x + halfW && y >= centre.y - halfH &&
           y < centre.y + halfH;
}

LayoutObject::LayoutObject(LayoutKind kind, std::string objectName)
    : name(std::move(objectName)),
      receivesTouches(kind == LayoutKind::Image || kind == LayoutKind::Button ||
                      kind == LayoutKind::Slider || kind == LayoutKind::Input),
      kind_(kind) {}

std::unique_ptr<LayoutObject> LayoutObject::CopyOf(const LayoutObject& source) {
    // Takes over every field, so a new field that belongs to one place in the tree must be reset
    // below.
    auto copy = std::unique_ptr<LayoutObject>(new LayoutObject(source));
    copy->self_ = {};
    copy->parent_ = {};
    copy->children_.clear();
    copy->activeListeners_.clear();
    copy->tapListeners_.clear();
    return copy;
}

}  // namespace quillor
