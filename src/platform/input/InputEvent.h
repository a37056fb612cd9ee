#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace brindlemoor::input {

enum class InputEventKind {
    PointerDown,  // a touch began or a mouse button went down
    PointerMove,  // a touch or the mouse moved (the mouse moves with or without a button held)
    PointerUp,    // a touch ended (or was cancelled) or a mouse button went up
    Wheel,        // the mouse wheel turned; `delta` holds the notches (y > 0: away from the user)
    Back,         // the platform's back action: Escape on desktop
    Resize,       // the window's size changed; `windowSize` holds the new size in window pixels
    Quit,         // the user closed the window or the system asked the game to end
    Background,   // the game went out of sight (minimised, or sent to the background by the system)
    Foreground,   // and came back
    Text,         // the keyboard (or a paste) typed `text`, UTF-8
    EraseText,    // the key that erases the character before the caret (Backspace)
    SubmitText,   // the key that ends typing (Return)
};

enum class PointerDevice { Mouse, Touch };

// The mouse's buttons as SDL numbers them, so a desktop port reads the same values.
inline constexpr int LeftMouseButton = 1;
inline constexpr int MiddleMouseButton = 2;
inline constexpr int RightMouseButton = 3;

// The id that the mouse's touches carry when the host lets the mouse act as a touch.
inline constexpr std::int64_t MouseTouchId = -1;

// One event of the host, translated from the platform's own. Positions are in the game's logical
// pixels (see host::Letterbox): x to the right, y downwards, (0, 0) the top-left corner of the
// logical screen; points in the letterbox bars lie outside 0..width and 0..height.
struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    PointerDevice device = PointerDevice::Mouse;
    // A touch's finger id, stable from its down to its up; the mouse's is 0.
    std::int64_t pointerId = 0;
    // For the mouse: the button that went down or up (0 on a move). For touches: 0.
    int button = 0;
    core::Vec2 position;
    core::Vec2 delta;       // the wheel's notches
    core::Vec2 windowSize;  // for Resize
    double timestamp = 0;   // host time in seconds
    // A touch that ended because the system took it away rather than the finger lifting.
    bool cancelled = false;
    std::string text;  // for Text
};

}  // namespace brindlemoor::input
