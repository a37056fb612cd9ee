#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace brindlemoor::ui {

class RectTransform;

// Stacks the active children of its object in a column (from the top) or a row (from the left),
// with padding and spacing, and can grow its own rectangle to fit them: the content of a scroll
// list, for one. It arranges when its rectangle rebuilds its layout (each frame before drawing,
// or at once through RectTransform::RebuildLayout).
class LayoutGroup : public engine::Component {
public:
    enum class Axis { Vertical, Horizontal };

    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    Axis Direction() const { return axis; }
    void SetDirection(Axis value) { axis = value; }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    const Padding& Paddings() const { return padding; }
    void SetPadding(Padding value) { padding = value; }
    // Stretches each child across the group (its width in a column, its height in a row).
    bool ControlsChildCrossSize() const { return controlCrossSize; }
    void SetControlsChildCrossSize(bool value) { controlCrossSize = value; }
    // Sets the group's own length along its axis to the length of what it holds.
    bool FitsContent() const { return fitContent; }
    void SetFitsContent(bool value) { fitContent = value; }

    void Arrange(RectTransform& self);

private:
    Axis axis = Axis::Vertical;
    float spacing = 0;
    Padding padding;
    bool controlCrossSize = true;
    bool fitContent = false;
};

}  // namespace brindlemoor::ui
