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

render::Shape EllipseShape(core::Vec2 centre, core::Vec2 size, core::Color top, core::Color bottom) {
    render::Shape shape = RoundedRectShape(centre, size, 0, top, bottom);
    shape.kind = render::ShapeKind::Ellipse;
    return shape;
}

}  // namespace brindlemoor::level
