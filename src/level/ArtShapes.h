#pragma once

#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace brindlemoor::level {

// A rounded rectangle in pixels filled with a vertical gradient from `top` to `bottom`.
render::Shape RoundedRectShape(core::Vec2 centre, core::Vec2 size, float radius, core::Color top,
                               core::Color bottom);
// An ellipse in pixels filled with a vertical gradient from `top` to `bottom`.
render::Shape EllipseShape(core::Vec2 centre, core::Vec2 size, core::Color top, core::Color bottom);

}  // namespace brindlemoor::level
