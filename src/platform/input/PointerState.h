#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputQueue.h"

namespace brindlemoor::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in a frame.
struct Touch {
    std::int64_t fingerId = 0;
    core::Vec2 position;       // logical pixels, y downwards, as the input queue gives them
    core::Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The mouse and the touches as they stand in the current frame, built from the input queue's
// events: which mouse buttons went down or up in this frame, which are held, where the mouse is,
// and every touch with its phase. A touch that ends stays one frame with phase Ended (or Canceled
// when the system took it away) and is gone the frame after; a touch that begins and ends within
// one frame shows Began in that frame and Ended in the next, so no tap is lost. The state follows
// the queue by itself: reading it in a new frame first takes in that frame's events.
// Main thread only.
class PointerState {
public:
    explicit PointerState(const InputQueue& queue);

    // Buttons as the input events number them (LeftMouseButton...).
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetMouseButton(int button) const;
    core::Vec2 MousePosition() const;
    // The wheel's notches in this frame.
    core::Vec2 MouseScrollDelta() const;

    int TouchCount() const;
    // Touches in the order they began; throws std::out_of_range past TouchCount().
    const Touch& GetTouch(int index) const;

private:
    void Follow() const;
    void TakeIn(const InputEvent& event) const;

    const InputQueue& queue;
    mutable long frame = 0;
    mutable std::set<int> buttonsDown;
    mutable std::set<int> buttonsUp;
    mutable std::set<int> buttonsHeld;
    mutable core::Vec2 mousePosition;
    mutable core::Vec2 scrollDelta;
    mutable std::vector<Touch> touches;
    mutable std::vector<Touch> endNextFrame;  // began and ended in one frame, with the phase to end in
};

}  // namespace brindlemoor::input
