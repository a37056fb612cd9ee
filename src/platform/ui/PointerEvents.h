#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {

// One pointer's press as the event system tracks it, handed to every handler it reaches.
// Positions are screen pixels, origin at the bottom left, y up.
struct PointerEventData {
    std::int64_t pointerId = 0;  // the touch's finger, or EventSystem::MousePointer
    core::Vec2 position;
    core::Vec2 delta;        // since the previous event of this pointer
    core::Vec2 scrollDelta;  // the mouse wheel's notches, for scroll events
    core::Vec2 pressPosition;
    engine::Handle<engine::GameObject> pressed;  // the object that took the press
    engine::Handle<engine::GameObject> dragged;  // the object being dragged, once a drag began
    engine::Handle<engine::GameObject> hit;      // what the pointer is over now
    bool dragging = false;
};

// The events a component hears by implementing these. The event system gives each event to the
// nearest component up the hierarchy from the object hit that handles it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// A press and a release on the same object, with no drag between them.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

// Heard by the object dragged when its pointer is released, wherever that is.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

// The mouse wheel turned over the object.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace brindlemoor::ui
