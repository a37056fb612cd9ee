/*
 * Turns the frame's stream of pointer events into state that can be asked for at any moment.
 * Public reads first call Follow, which does its work once per queue frame: it clears what
 * belonged to the old frame, then feeds the queue's events to TakeIn in arrival order. The fields
 * are mutable because this happens inside const getters. The queue must outlive this object, and
 * some read is needed in every frame, since the queue holds just the current frame's events.
 */
#include "platform/input/PointerState.h"

#include <algorithm>
#include <stdexcept>

namespace brindlemoor::input {

// Starting from the queue's current number means that events already delivered when this object is
// built are not taken in; the first to count come with the next BeginFrame.
PointerState::PointerState(const InputQueue& inputQueue)
    : queue(inputQueue), frame(inputQueue.FrameNumber()) {}

bool PointerState::GetMouseButtonDown(int button) const {
    Follow();
    return buttonsDown.contains(button);
}

bool PointerState::GetMouseButtonUp(int button) const {
    Follow();
    return buttonsUp.contains(button);
}

bool PointerState::GetMouseButton(int button) const {
    Follow();
    return buttonsHeld.contains(button);
}

core::Vec2 PointerState::MousePosition() const {
    Follow();
    return mousePosition;
}

core::Vec2 PointerState::MouseScrollDelta() const {
    Follow();
    return scrollDelta;
}

int PointerState::TouchCount() const {
    Follow();
    return static_cast<int>(touches.size());
}

// The index and the reference hold within one frame: the next frame's Follow may erase or add
// touches, which shifts the vector.
const Touch& PointerState::GetTouch(int index) const {
    Follow();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("No touch " + std::to_string(index));
    }
    return touches[static_cast<std::size_t>(index)];
}

void PointerState::Follow() const {
    if (frame == queue.FrameNumber()) {
        return;
    }
    frame = queue.FrameNumber();
    buttonsDown.clear();
    buttonsUp.clear();
    scrollDelta = {};
    // Touches that showed their end last frame must go before the held-over ends are applied
    // below, or those would be erased without being seen.
    std::erase_if(touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (const Touch& ending : endNextFrame) {
        for (Touch& touch : touches) {
            if (touch.fingerId == ending.fingerId) {
                touch.phase = ending.phase;
            }
        }
    }
    endNextFrame.clear();
    for (const InputEvent& event : queue.Events()) {
        TakeIn(event);
    }
}

void PointerState::TakeIn(const InputEvent& event) const {
    if (event.kind == InputEventKind::Wheel) {
        scrollDelta = scrollDelta + event.delta;
        return;
    }
    if (event.kind != InputEventKind::PointerDown && event.kind != InputEventKind::PointerMove &&
        event.kind != InputEventKind::PointerUp) {
        return;
    }
    if (event.device == PointerDevice::Mouse) {
        mousePosition = event.position;
        if (event.kind == InputEventKind::PointerDown) {
            // A press and release within one frame leave the button in both buttonsDown and
            // buttonsUp, but not in buttonsHeld.
            buttonsDown.insert(event.button);
            buttonsHeld.insert(event.button);
        } else if (event.kind == InputEventKind::PointerUp) {
            buttonsUp.insert(event.button);
            buttonsHeld.erase(event.button);
        }
        return;
    }

    auto found = std::find_if(touches.begin(), touches.end(),
                              [&](const Touch& touch) { return touch.fingerId == event.pointerId; });
    if (event.kind == InputEventKind::PointerDown) {
        if (found != touches.end()) {
            touches.erase(found);  // a finger that never reported its end
        }
        touches.push_back({event.pointerId, event.position, {}, TouchPhase::Began});
        return;
    }
    if (found == touches.end()) {
        return;
    }
    // Sums the steps, so several moves in one frame add up: from (10, 10) to (14, 10) to (14, 17)
    // gives a delta of (4, 7).
    found->deltaPosition = found->deltaPosition + (event.position - found->position);
    found->position = event.position;
    if (event.kind == InputEventKind::PointerMove) {
        if (found->phase != TouchPhase::Began) {
            found->phase = TouchPhase::Moved;
        }
        return;
    }
    const TouchPhase end = event.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    // Overwriting Began here would hide the start of a tap, so the end waits for the next frame's
    // Follow.
    if (found->phase == TouchPhase::Began) {
        endNextFrame.push_back({found->fingerId, {}, {}, end});
    } else {
        found->phase = end;
    }
}

}  // namespace brindlemoor::input
