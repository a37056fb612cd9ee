#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

// How far to move content spanning [low, high] so that it covers [viewLow, viewHigh], or, when
// it is shorter, so that it sits at the end `pinHigh` names.
float Correction(float low, float high, float viewLow, float viewHigh, bool pinHigh) {
    if (high - low <= viewHigh - viewLow) {
        return pinHigh ? viewHigh - high : viewLow - low;
    }
    if (low > viewLow) {
        return viewLow - low;
    }
    if (high < viewHigh) {
        return viewHigh - high;
    }
    return 0;
}

}  // namespace

void ScrollRect::SetContent(RectTransform& value) {
    content = engine::HandleOf(value);
    velocity = {};
    KeepInBounds();
}

void ScrollRect::ScrollBy(core::Vec2 screenDelta) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    // Screen pixels to the content's parent units.
    const engine::Transform* parent = moved->Transform().Parent();
    const core::Vec3 scale = parent == nullptr ? core::Vec3{1, 1, 1} : parent->LossyScale();
    const core::Vec2 step{horizontal && scale.x != 0 ? screenDelta.x / scale.x : 0,
                          vertical && scale.y != 0 ? screenDelta.y / scale.y : 0};
    moved->SetAnchoredPosition(moved->AnchoredPosition() + step);
    if (const core::Vec2 pushedBack = KeepInBounds(); !dragging && (pushedBack.x != 0 || pushedBack.y != 0)) {
        velocity = {};  // the wheel or a glide reached an end
    }
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging = true;
    velocity = {};
    draggedThisFrame = {};
}

void ScrollRect::OnDrag(PointerEventData& event) {
    ScrollBy(event.delta);
    draggedThisFrame = draggedThisFrame + event.delta;
}

void ScrollRect::LateUpdate() {
    const auto seconds = static_cast<float>(GameObject().Engine().Time().unscaledDeltaTime);
    if (dragging && seconds > 0) {
        // The speed of the last frames, smoothed so that one jerky frame does not fling the list.
        velocity = core::Lerp(velocity, draggedThisFrame * (1 / seconds), std::min(1.0f, seconds * 10));
        draggedThisFrame = {};
    } else if (!dragging && (velocity.x != 0 || velocity.y != 0)) {
        ScrollBy(velocity * seconds);
        velocity = velocity * std::pow(DecelerationRate, seconds);
        if (std::hypot(velocity.x, velocity.y) < 1) {
            velocity = {};
        }
    }
    const core::Vec2 pushedBack = KeepInBounds();
    // At an end, gliding stops.
    if (pushedBack.x != 0) {
        velocity.x = 0;
    }
    if (pushedBack.y != 0) {
        velocity.y = 0;
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    // Turning the wheel away from the player shows what lies above, as on every desktop.
    ScrollBy({-event.scrollDelta.x * WheelStep, -event.scrollDelta.y * WheelStep});
}

core::Vec2 ScrollRect::KeepInBounds() {
    RectTransform* moved = content.Get();
    const auto* viewport = GetComponent<RectTransform>();
    if (moved == nullptr || viewport == nullptr) {
        return {};
    }
    // Both rectangles in the viewport's coordinates.
    const Rect view = viewport->LocalRect();
    const auto corners = moved->WorldCorners();
    const core::Vec3 low = viewport->Transform().InverseTransformPoint(corners[0]);
    const core::Vec3 high = viewport->Transform().InverseTransformPoint(corners[2]);
    const core::Vec2 shift{horizontal ? Correction(low.x, high.x, view.XMin(), view.XMax(), false) : 0,
                           vertical ? Correction(low.y, high.y, view.YMin(), view.YMax(), true) : 0};
    const core::Vec3 viewScale = viewport->Transform().LossyScale();
    if (shift.x != 0 || shift.y != 0) {
        const engine::Transform* parent = moved->Transform().Parent();
        const core::Vec3 scale = parent == nullptr ? core::Vec3{1, 1, 1} : parent->LossyScale();
        moved->SetAnchoredPosition(moved->AnchoredPosition() + core::Vec2{shift.x * viewScale.x / scale.x,
                                                                          shift.y * viewScale.y / scale.y});
    }
    return {shift.x * viewScale.x, shift.y * viewScale.y};  // in screen pixels
}

}  // namespace brindlemoor::ui
