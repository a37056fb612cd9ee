#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::core {

// The game's portrait screen, in logical pixels: what input positions, the interface and the
// cameras' screen are measured in, whatever the window's size.
inline constexpr Vec2 LogicalScreenSize{1080, 1920};

}  // namespace brindlemoor::core
