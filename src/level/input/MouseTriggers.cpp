/*
 * Turns polled mouse state into pushed events. Asking for a stream creates its subject, and Update
 * tests just the buttons that have one. Presses and releases keep separate lists, so asking for
 * one does not start watching the other. Awake records the starting position that the first
 * movement is measured from.
 */
#include "level/input/MouseTriggers.h"

#include "platform/input/InputEvent.h"

namespace brindlemoor::level {

int MouseTriggers::InputButton(int button) {
    switch (button) {
        case 0:
            return input::LeftMouseButton;
        case 1:
            return input::RightMouseButton;
        case 2:
            return input::MiddleMouseButton;
        default:
            // Button 3 becomes 4 and button 4 becomes 5.
            return button + 1;  // further buttons keep their order
    }
}

rx::Subject<core::Vec2>& MouseTriggers::StreamOf(Streams& streams, int button) {
    for (auto& [number, stream] : streams) {
        if (number == button) {
            return *stream;
        }
    }
    // Each subject has its own allocation, so growing the list moves the pointers but not the
    // subjects. A reference handed out earlier stays valid, even when a handler adds a button
    // while that subject is emitting.
    streams.emplace_back(button, std::make_unique<rx::Subject<core::Vec2>>());
    return *streams.back().second;
}

rx::Observable<core::Vec2> MouseTriggers::OnMouseDownGlobalAsObservable(int button) {
    return StreamOf(onMouseDown, button).AsObservable();
}

rx::Observable<core::Vec2> MouseTriggers::OnMouseUpGlobalAsObservable(int button) {
    return StreamOf(onMouseUp, button).AsObservable();
}

rx::Observable<core::Vec3> MouseTriggers::OnMouseDragGlobalAsObservable() {
    if (onMouseDrag == nullptr) {
        onMouseDrag = std::make_unique<rx::Subject<core::Vec3>>();
    }
    return onMouseDrag->AsObservable();
}

void MouseTriggers::Awake() {
    const core::Vec2 mouse = pointers.MousePosition();
    previousMousePosition = {mouse.x, mouse.y, 0};
}

void MouseTriggers::Update() {
    // Read once, so the presses, the movement and the releases of one frame agree on the position.
    const core::Vec2 mouse = pointers.MousePosition();
    // By index: a handler may ask for the stream of another button.
    for (std::size_t i = 0; i < onMouseDown.size(); ++i) {
        if (pointers.GetMouseButtonDown(InputButton(onMouseDown[i].first))) {
            onMouseDown[i].second->OnNext(mouse);
        }
    }
    const core::Vec3 current{mouse.x, mouse.y, 0};
    if (onMouseDrag != nullptr && !(current == previousMousePosition)) {
        const core::Vec3 previous = previousMousePosition;
        // Stored before emitting, so a handler that reads PreviousMousePosition already sees the
        // new place. A move from (10, 5) to (13, 4) emits (-3, 1, 0).
        previousMousePosition = current;
        onMouseDrag->OnNext(previous - current);
    }
    for (std::size_t i = 0; i < onMouseUp.size(); ++i) {
        if (pointers.GetMouseButtonUp(InputButton(onMouseUp[i].first))) {
            onMouseUp[i].second->OnNext(mouse);
        }
    }
}

void MouseTriggers::OnDestroy() {
    for (auto& [button, stream] : onMouseDown) {
        stream->OnCompleted();
    }
    for (auto& [button, stream] : onMouseUp) {
        stream->OnCompleted();
    }
    if (onMouseDrag != nullptr) {
        onMouseDrag->OnCompleted();
    }
}

}  // namespace brindlemoor::level
