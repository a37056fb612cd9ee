#include "platform/ui/EventSystem.h"

#include <cmath>
#include <ranges>
#include <vector>

#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputQueue.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

engine::Handle<EventSystem> current;

// The nearest enabled component handling H on `object` or above it.
template <class H>
H* FindHandler(engine::GameObject* object, engine::GameObject** owner = nullptr) {
    for (engine::Transform* at = object == nullptr ? nullptr : &object->Transform(); at != nullptr;
         at = at->Parent()) {
        for (H* handler : at->GameObject().GetComponents<H>()) {
            const auto* component = dynamic_cast<const engine::Component*>(handler);
            if (component != nullptr && component->IsActiveAndEnabled()) {
                if (owner != nullptr) {
                    *owner = &at->GameObject();
                }
                return handler;
            }
        }
    }
    return nullptr;
}

template <class H>
engine::GameObject* HandlerObject(engine::GameObject* object) {
    engine::GameObject* owner = nullptr;
    FindHandler<H>(object, &owner);
    return owner;
}

// Cheapest tests first: most graphics are not under the pointer at all.
bool Catches(const Graphic& graphic, core::Vec2 position) {
    if (!graphic.RaycastTarget() || !graphic.IsActiveAndEnabled() ||
        !graphic.Rect().ContainsWorldPoint(position)) {
        return false;
    }
    if (const auto clip = RectMask::ClipOf(graphic.GameObject()); clip && !clip->Contains(position)) {
        return false;
    }
    return CanvasGroup::AllowRaycasts(graphic.GameObject());
}

engine::Handle<engine::GameObject> HandleOrNone(engine::GameObject* object) {
    return object == nullptr ? engine::Handle<engine::GameObject>() : object->Handle();
}

}  // namespace

EventSystem* EventSystem::Current() {
    return current.Get();
}

void EventSystem::OnEnable() {
    current = engine::HandleOf(*this);
}

void EventSystem::OnDisable() {
    if (current.Get() == this) {
        current = {};
    }
    // Presses in flight end without clicks, so nothing stays pressed or dragged.
    while (!pointers.empty()) {
        Release(pointers.begin()->first, true);
    }
}

engine::GameObject* EventSystem::Selected() {
    ProcessInput();
    return selected.Get();
}

void EventSystem::ProcessInput() {
    if (queue == nullptr || processedFrame == queue->FrameNumber() || !IsActiveAndEnabled()) {
        return;
    }
    processedFrame = queue->FrameNumber();
    for (const input::InputEvent& event : queue->Events()) {
        // The queue's y points down from the top; the interface's points up from the bottom.
        const core::Vec2 position{event.position.x, core::LogicalScreenSize.y - event.position.y};
        const bool mouse = event.device == input::PointerDevice::Mouse;
        if (event.kind == input::InputEventKind::Back) {
            onBack.OnNext(rx::Unit{});
            continue;
        }
        if (event.kind == input::InputEventKind::Wheel) {
            HandleScroll(position, event.delta);
            continue;
        }
        if (mouse
                ? (event.button != input::LeftMouseButton && event.kind != input::InputEventKind::PointerMove)
                : event.pointerId == input::MouseTouchId) {
            continue;  // other buttons, and the mouse's copy as a touch, press nothing
        }
        const std::int64_t pointer = mouse ? MousePointer : event.pointerId;
        switch (event.kind) {
            case input::InputEventKind::PointerDown:
                HandlePointer(pointer, Phase::Down, position);
                break;
            case input::InputEventKind::PointerMove:
                HandlePointer(pointer, Phase::Move, position);
                break;
            case input::InputEventKind::PointerUp:
                HandlePointer(pointer, event.cancelled ? Phase::Cancel : Phase::Up, position);
                break;
            default:
                break;
        }
    }
}

void EventSystem::HandleScroll(core::Vec2 position, core::Vec2 notches) {
    PointerEventData data;
    data.pointerId = MousePointer;
    data.position = position;
    data.scrollDelta = notches;
    engine::GameObject* hit = Raycast(position);
    data.hit = HandleOrNone(hit);
    if (auto* handler = FindHandler<ScrollHandler>(hit)) {
        handler->OnScroll(data);
    }
}

void EventSystem::SetSelected(engine::GameObject* object) {
    selected = HandleOrNone(object);
}

engine::GameObject* EventSystem::Raycast(core::Vec2 position) const {
    const engine::Engine& engine = GameObject().Engine();
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(engine);
    const auto castThrough = [&](bool behindWorld) -> engine::GameObject* {
        for (Canvas* canvas : canvases | std::views::reverse) {
            if (canvas->BehindWorld() != behindWorld) {
                continue;
            }
            for (Graphic* graphic : canvas->GraphicsInDrawOrder() | std::views::reverse) {
                if (Catches(*graphic, position)) {
                    return &graphic->GameObject();
                }
            }
        }
        return nullptr;
    };
    if (engine::GameObject* hit = castThrough(false)) {
        return hit;
    }
    if (const engine::Camera* camera = engine.MainCamera()) {
        const auto* raycaster = camera->GetComponent<physics2d::Physics2DRaycaster>();
        if (raycaster != nullptr && raycaster->IsActiveAndEnabled()) {
            // The interface counts y up from the bottom; the camera's screen counts it down from the top.
            const core::Vec2 screenPoint{position.x, core::LogicalScreenSize.y - position.y};
            if (engine::GameObject* hit = raycaster->Raycast(screenPoint, core::LogicalScreenSize)) {
                return hit;
            }
        }
    }
    return castThrough(true);
}

void EventSystem::HandlePointer(std::int64_t pointerId, Phase phase, core::Vec2 position) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (phase == Phase::Down) {
        if (pointers.contains(pointerId)) {
            Release(pointerId, true);  // a second down without an up: the first press is lost
        }
        Press(pointerId, position);
        return;
    }
    const auto entry = pointers.find(pointerId);
    if (entry == pointers.end()) {
        return;  // a pointer that is not pressed moves without events
    }
    PointerEventData& data = entry->second.data;
    data.delta = position - data.position;
    data.position = position;
    if (phase == Phase::Move) {
        Move(pointerId);
    } else {
        Release(pointerId, phase == Phase::Cancel);
    }
}

// Handlers may disable the event system, which releases its pointers, so each step works on a copy
// of the pointer and stores it back only while the pointer is still entry.
void EventSystem::Press(std::int64_t pointerId, core::Vec2 position) {
    Pointer pointer;
    PointerEventData& data = pointer.data;
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    engine::GameObject* hit = Raycast(position);
    data.hit = HandleOrNone(hit);

    engine::GameObject* pressed = nullptr;
    if (auto* handler = FindHandler<PointerDownHandler>(hit, &pressed)) {
        handler->OnPointerDown(data);
    } else {
        pressed = HandlerObject<PointerClickHandler>(hit);
    }
    data.pressed = HandleOrNone(pressed);
    SetSelected(pressed != nullptr ? pressed : hit);
    pointer.dragCandidate = HandleOrNone(HandlerObject<DragHandler>(hit));
    if (IsActiveAndEnabled()) {
        pointers[pointerId] = pointer;
    }
}

void EventSystem::Move(std::int64_t pointerId) {
    Pointer pointer = pointers.at(pointerId);
    PointerEventData& data = pointer.data;
    data.hit = HandleOrNone(Raycast(data.position));
    if (!data.dragging) {
        engine::GameObject* candidate = pointer.dragCandidate.Get();
        const core::Vec2 moved = data.position - data.pressPosition;
        if (candidate == nullptr || std::hypot(moved.x, moved.y) < dragThreshold) {
            return;
        }
        data.dragging = true;
        data.dragged = candidate->Handle();
        // The drag begins where the press took the object, so the first drag event moves it the
        // whole way the pointer went, threshold included.
        const core::Vec2 now = data.position;
        data.position = data.pressPosition;
        data.delta = {};
        if (auto* handler = FindHandler<BeginDragHandler>(candidate)) {
            handler->OnBeginDrag(data);
        }
        data.position = now;
        data.delta = now - data.pressPosition;
        if (data.pressed.Get() != candidate) {
            if (auto* handler = FindHandler<PointerUpHandler>(data.pressed.Get())) {
                handler->OnPointerUp(data);
            }
            data.pressed = {};
            pointer.eligibleForClick = false;
        }
    }
    if (auto* handler = FindHandler<DragHandler>(data.dragged.Get())) {
        handler->OnDrag(data);
    }
    if (auto entry = pointers.find(pointerId); entry != pointers.end()) {
        entry->second = pointer;
    }
}

void EventSystem::Release(std::int64_t pointerId, bool cancelled) {
    auto entry = pointers.find(pointerId);
    Pointer pointer = entry->second;
    pointers.erase(entry);
    PointerEventData& data = pointer.data;
    engine::GameObject* hit = cancelled ? nullptr : Raycast(data.position);
    data.hit = HandleOrNone(hit);
    engine::GameObject* pressed = data.pressed.Get();
    if (auto* handler = FindHandler<PointerUpHandler>(pressed)) {
        handler->OnPointerUp(data);
    }
    engine::GameObject* clickTarget = nullptr;
    auto* click = FindHandler<PointerClickHandler>(hit, &clickTarget);
    if (!cancelled && pointer.eligibleForClick && click != nullptr && pressed == clickTarget) {
        click->OnPointerClick(data);
    }
    if (data.dragging) {
        if (auto* handler = FindHandler<EndDragHandler>(data.dragged.Get())) {
            handler->OnEndDrag(data);
        }
    }
}

}  // namespace brindlemoor::ui
