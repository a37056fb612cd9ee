#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::host {

// The game's portrait screen of fixed logical size, scaled uniformly to fit a window and centred,
// with bars on the two sides that are left over.
class Letterbox {
public:
    Letterbox(core::Vec2 logicalSize, core::Vec2 windowSize);

    core::Vec2 LogicalSize() const { return logical; }
    core::Vec2 WindowSize() const { return window; }
    // Window pixels per logical pixel.
    float Scale() const { return scale; }
    // Where the logical screen's top-left corner lies in the window.
    core::Vec2 Offset() const { return offset; }

    core::Vec2 WindowToLogical(core::Vec2 windowPoint) const;
    core::Vec2 LogicalToWindow(core::Vec2 logicalPoint) const;

private:
    core::Vec2 logical;
    core::Vec2 window;
    float scale;
    core::Vec2 offset;
};

}  // namespace brindlemoor::host
