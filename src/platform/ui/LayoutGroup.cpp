#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {

void LayoutGroup::Arrange(RectTransform& self) {
    const std::vector<RectTransform*> children = ActiveChildren(self);

    const bool vertical = axis == Axis::Vertical;
    float length = vertical ? padding.top : padding.left;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) {
            length += spacing;
        }
        length += vertical ? children[i]->Size().y : children[i]->Size().x;
    }
    length += vertical ? padding.bottom : padding.right;

    if (fitContent) {
        // The size delta is what the anchors do not already span.
        const core::Vec2 size = self.Size();
        const core::Vec2 delta = self.SizeDelta();
        self.SetSizeDelta(vertical ? core::Vec2{delta.x, delta.y + length - size.y}
                                   : core::Vec2{delta.x + length - size.x, delta.y});
    }

    // Children hang from the top-left corner of the group.
    const core::Vec2 size = self.Size();
    float at = vertical ? padding.top : padding.left;
    for (RectTransform* child : children) {
        child->SetAnchors({0, 1}, {0, 1});
        core::Vec2 childSize = child->Size();
        if (controlCrossSize) {
            if (vertical) {
                childSize.x = size.x - padding.left - padding.right;
            } else {
                childSize.y = size.y - padding.top - padding.bottom;
            }
            child->SetSizeDelta(childSize);  // anchors coincide, so the delta is the size
        }
        const core::Vec2 pivot = child->Pivot();
        if (vertical) {
            child->SetAnchoredPosition(
                {padding.left + pivot.x * childSize.x, -(at + (1 - pivot.y) * childSize.y)});
            at += childSize.y + spacing;
        } else {
            child->SetAnchoredPosition(
                {at + pivot.x * childSize.x, -(padding.top + (1 - pivot.y) * childSize.y)});
            at += childSize.x + spacing;
        }
    }
}

}  // namespace brindlemoor::ui
