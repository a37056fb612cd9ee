#pragma once

#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace brindlemoor::level {

// A rounded rectangle in pixels filled with a vertical gradient from `top` to `bottom`.
render::Shape RoundedRectShape(core::Vec2 centre, core::Vec2 size, float radius, core::Color top,
                               core::Color bottom);
// The interface's raised plates, as buttons and panels have them: a rounded rectangle inside a sprite
// of `size`, its gradient from `top` to `bottom`, outlined in the interface's ink and lifted by a soft
// shadow. Small plates keep 12 x 16 pixels of the sprite for outline and shadow, large ones 20 x 24.
enum class PlateScale { Small, Large };
render::Shape PlateShape(core::Vec2 size, float radius, core::Color top, core::Color bottom,
                         PlateScale plate = PlateScale::Small);
// An ellipse in pixels filled with a vertical gradient from `top` to `bottom`.
render::Shape EllipseShape(core::Vec2 centre, core::Vec2 size, core::Color top, core::Color bottom);

}  // namespace brindlemoor::level
