#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerEvents.h"

namespace brindlemoor::ui {

class RectTransform;

// A scroll view: its object is the viewport (give it a RectMask to clip), and dragging anywhere in
// it moves its content, a child rectangle usually longer than the viewport, along the allowed
// axes. The content never leaves a gap: it stays pinned to the viewport's top (or left) while it
// is shorter, and otherwise cannot be pulled past its ends. A drag that starts on a button in the
// list scrolls instead of clicking it. Let go while moving, the content glides on and slows down
// (by host time, so a paused game still scrolls), stopping at an end.
class ScrollRect : public engine::Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform& value);
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    bool IsDragging() const { return dragging; }
    // Screen pixels per second the content glides at after a drag.
    core::Vec2 Velocity() const { return velocity; }
    // The share of its speed a gliding content keeps after one second.
    static constexpr float DecelerationRate = 0.135f;

    // Moves the content by a distance in screen pixels (a drag, or the mouse wheel), then keeps it
    // inside its bounds.
    void ScrollBy(core::Vec2 screenDelta);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    // One notch of the wheel scrolls this far, in screen pixels.
    static constexpr float WheelStep = 80;
    void OnScroll(PointerEventData& event) override;
    // Glides, and keeps the content (which may have changed size) inside its bounds.
    void LateUpdate() override;

private:
    // Moves the content back inside its bounds; the distance it had to move, in screen pixels.
    core::Vec2 KeepInBounds();

    engine::Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool dragging = false;
    core::Vec2 draggedThisFrame;
    core::Vec2 velocity;
};

}  // namespace brindlemoor::ui
