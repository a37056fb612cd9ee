#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawTypes.h"

namespace brindlemoor::render {

enum class ShapeKind { RoundedRect, Ellipse, Polygon };

// One procedural shape in pixels: a rounded rectangle, an ellipse or a polygon, filled with a vertical
// gradient, optionally outlined and with a soft shadow. Edges fade over about a pixel, so shapes are smooth
// without multisampling.
struct Shape {
    ShapeKind kind = ShapeKind::RoundedRect;
    core::Vec2 centre;        // in the pixels of the image it is drawn into
    core::Vec2 size{64, 64};  // the body, without outline or shadow
    float cornerRadius = 0;   // rounded rectangles; clamped to half the shorter side
    core::Color fillTop = core::Color::White();
    core::Color fillBottom = core::Color::White();
    float outlineWidth = 0;  // drawn inside the body's edge
    core::Color outlineColor = core::Color::Black();
    float shadowBlur = 0;     // how far the shadow fades out; 0: no shadow
    core::Vec2 shadowOffset;  // y downwards
    core::Color shadowColor{0, 0, 0, 0.35f};
    // A polygon's corners in order, each as shares of `size` from `centre` (-0.5 to 0.5 across). Its
    // fill fans out from `centre`, so every corner must be in plain sight of it (a star, a cross).
    std::vector<core::Vec2> points{};

    friend bool operator==(const Shape&, const Shape&) = default;
};

// Triangles in pixels, indices in threes.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Append(const Geometry& other);
};

// The shape's outline path grown outwards by `grow` pixels (shrunk when negative), clockwise on
// screen, with a fixed number of points for a given shape whatever `grow` is.
std::vector<core::Vec2> ShapePath(const Shape& shape, float grow);

// The shape as triangles: shadow, fill, outline, each with a soft edge.
Geometry Tessellate(const Shape& shape);

}  // namespace brindlemoor::render
