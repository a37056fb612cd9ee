#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Layout.h"

namespace brindlemoor::ui {

// Stacks the active children of its object in a column (from the top) or a row (from the left),
// with padding and spacing, and can grow its own rectangle to fit them: the content of a scroll
// list, for one.
class LayoutGroup : public Layout {
public:
    enum class Axis { Vertical, Horizontal };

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

    void Arrange(RectTransform& self) override;

private:
    Axis axis = Axis::Vertical;
    float spacing = 0;
    Padding padding;
    bool controlCrossSize = true;
    bool fitContent = false;
};

}  // namespace brindlemoor::ui
