#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace brindlemoor::ui {

class RectTransform;

// A component that places the children of its object's rectangle: the column or row of
// LayoutGroup, the cells of GridLayoutGroup. Every enabled one runs when its rectangle rebuilds
// its layout (each frame before drawing, or at once through RectTransform::RebuildLayout),
// deepest objects first.
class Layout : public engine::Component {
public:
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    virtual void Arrange(RectTransform& self) = 0;

protected:
    // The rectangles of the active children of `self`, in hierarchy order: what a layout places.
    static std::vector<RectTransform*> ActiveChildren(const RectTransform& self);
};

}  // namespace brindlemoor::ui
