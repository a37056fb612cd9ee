#include "level/ArtShapes.h"

namespace brindlemoor::level {

render::Shape RoundedRectShape(core::Vec2 centre, core::Vec2 size, float radius, core::Color top,
                               core::Color bottom) {
    render::Shape shape;
    shape.centre = centre;
    shape.size = size;
    shape.cornerRadius = radius;
    shape.fillTop = top;
    shape.fillBottom = bottom;
    return shape;
}

render::Shape PlateShape(core::Vec2 size, float radius, core::Color top, core::Color bottom,
                         PlateScale plate) {
    const bool small = plate == PlateScale::Small;
    render::Shape shape = RoundedRectShape(
        size * 0.5f, size - (small ? core::Vec2{12, 16} : core::Vec2{20, 24}), radius, top, bottom);
    shape.outlineWidth = small ? 4.0f : 6.0f;
    shape.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    shape.shadowBlur = small ? 10.0f : 12.0f;
    shape.shadowOffset = {0, small ? 5.0f : 6.0f};
    return shape;
}

render::Shape EllipseShape(core::Vec2 centre, core::Vec2 size, core::Color top, core::Color bottom) {
    render::Shape shape = RoundedRectShape(centre, size, 0, top, bottom);
    shape.kind = render::ShapeKind::Ellipse;
    return shape;
}

}  // namespace brindlemoor::level
