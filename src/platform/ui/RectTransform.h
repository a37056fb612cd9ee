#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace brindlemoor::ui {

// Places an interface object inside the rectangle of its parent. The anchors are fractions of the
// parent's rectangle (0 = left or bottom, 1 = right or top); the size is the size the anchors span
// plus the size delta; the pivot is the point of the object's own rectangle, as fractions of it,
// that sits at the anchored position from the anchors' reference point. Coordinates point up.
//
// The rectangle owns the x and y of its object's local position from its first use: a new one
// sits at anchored position (0, 0). Moving the transform afterwards (a tween of the local position,
// for one) moves the anchored position with it. A change that moves or resizes the rectangle
// repositions the children at once, so rectangles and positions always agree.
class RectTransform : public engine::Component {
public:
    core::Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(core::Vec2 value);
    core::Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(core::Vec2 value);
    // Both anchors at once, as one call that repositions once.
    void SetAnchors(core::Vec2 min, core::Vec2 max);
    core::Vec2 Pivot() const { return pivot; }
    void SetPivot(core::Vec2 value);
    core::Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(core::Vec2 value);
    core::Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(core::Vec2 value);

    // The lower-left corner relative to the lower anchors, and the upper-right corner relative to
    // the upper anchors. Setting one moves that corner only.
    core::Vec2 OffsetMin() const;
    void SetOffsetMin(core::Vec2 value);
    core::Vec2 OffsetMax() const;
    void SetOffsetMax(core::Vec2 value);

    // The rectangle in the object's own coordinates, relative to its pivot.
    Rect LocalRect() const;
    core::Vec2 Size() const { return LocalRect().Size(); }

    // The rectangle of the parent object, or none at the root of an interface.
    RectTransform* ParentRect() const;

    // The corners of the rectangle in world coordinates (lower-left, upper-left, upper-right,
    // lower-right), with every scale and rotation up the chain applied.
    std::array<core::Vec3, 4> WorldCorners() const;
    // Whether a world point falls inside the rectangle, seen along z.
    bool ContainsWorldPoint(core::Vec2 point) const;

    // Runs the layout components of this object and everything below it (stacking children,
    // fitting sizes to content) and repositions the whole subtree now, instead of at the end of
    // the frame.
    void RebuildLayout();

    void Awake() override { Reposition(); }

private:
    // The point of the parent's rectangle the anchored position counts from.
    core::Vec2 AnchorReference() const;
    // Takes over a move of the transform made by someone else since the last placement.
    void FollowTransform() const;
    // The layout components of the subtree, deepest first.
    void ArrangeLayouts();
    // Writes the transform's position from the anchored position, here and below.
    void Reposition();
    void Place();

    core::Vec2 anchorMin{0.5f, 0.5f};
    core::Vec2 anchorMax{0.5f, 0.5f};
    core::Vec2 pivot{0.5f, 0.5f};
    core::Vec2 sizeDelta{100, 100};
    mutable core::Vec2 anchoredPosition;
    mutable core::Vec2 placedAt;  // the local x, y written at the last placement
    bool placed = false;
};

}  // namespace brindlemoor::ui

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {

// The rectangle of an interface object, added when the object has none yet.
RectTransform& RectTransformOf(engine::GameObject& object);
// The object's rectangle, made to cover its parent's exactly (a dimmer, a label over a button).
RectTransform& StretchOverParent(engine::GameObject& object);

}  // namespace brindlemoor::ui
