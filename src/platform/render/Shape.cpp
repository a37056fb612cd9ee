#include "platform/render/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindlemoor::render {
namespace {

constexpr float Feather = 0.5f;  // half the width of the fade at an edge, in pixels

int CornerSegments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(radius / 3)) + 2, 2, 24);
}

int SidePieces(float length) {
    return std::clamp(static_cast<int>(std::ceil(length / 24)), 1, 200);
}

int EllipseSegments(core::Vec2 size) {
    const float perimeter = std::numbers::pi_v<float> * (size.x + size.y) / 2;
    return std::clamp(static_cast<int>(perimeter / 5), 24, 160);
}

core::Color Faded(core::Color color) {
    return {color.r, color.g, color.b, 0};
}

core::Color Gradient(const Shape& shape, float y) {
    const float top = shape.centre.y - shape.size.y / 2;
    const float t = shape.size.y > 0 ? std::clamp((y - top) / shape.size.y, 0.0f, 1.0f) : 0.0f;
    return core::Lerp(shape.fillTop, shape.fillBottom, t);
}

std::vector<core::Vec2> Offset(std::vector<core::Vec2> path, core::Vec2 offset) {
    for (core::Vec2& point : path) {
        point = point + offset;
    }
    return path;
}

// A fan from the centre of a convex path; colours by height follow `color`.
template <class ColorAt>
void Fill(Geometry& out, const std::vector<core::Vec2>& path, core::Vec2 centre, ColorAt color) {
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back({centre, color(centre.y), {}});
    for (core::Vec2 point : path) {
        out.vertices.push_back({point, color(point.y), {}});
    }
    const int count = static_cast<int>(path.size());
    for (int i = 0; i < count; ++i) {
        out.indices.insert(out.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % count});
    }
}

// The band between two paths of the same number of points.
template <class InnerColor, class OuterColor>
void Ring(Geometry& out, const std::vector<core::Vec2>& inner, const std::vector<core::Vec2>& outer,
          InnerColor innerColor, OuterColor outerColor) {
    const int base = static_cast<int>(out.vertices.size());
    const int count = static_cast<int>(inner.size());
    for (int i = 0; i < count; ++i) {
        out.vertices.push_back({inner[i], innerColor(inner[i].y), {}});
        out.vertices.push_back({outer[i], outerColor(outer[i].y), {}});
    }
    for (int i = 0; i < count; ++i) {
        const int a = base + 2 * i;
        const int b = base + 2 * ((i + 1) % count);
        out.indices.insert(out.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

// A polygon's corners in pixels, its long sides cut into short pieces as a rounded rectangle's are,
// each moved `grow` outwards: along its side's normal, or to where the two moved sides meet at a
// corner (no further than three times `grow`, so sharp tips stay near the shape).
std::vector<core::Vec2> PolygonPath(const Shape& shape, float grow) {
    std::vector<core::Vec2> corners;
    for (core::Vec2 share : shape.points) {
        corners.push_back({shape.centre.x + share.x * shape.size.x, shape.centre.y + share.y * shape.size.y});
    }
    const size_t count = corners.size();
    float twiceArea = 0;
    for (size_t i = 0; i < count; ++i) {
        twiceArea += corners[i].x * corners[(i + 1) % count].y - corners[(i + 1) % count].x * corners[i].y;
    }
    const float outwards = twiceArea >= 0 ? 1.0f : -1.0f;
    auto normal = [&](core::Vec2 from, core::Vec2 to) {
        const core::Vec2 side = to - from;
        const float length = std::max(std::sqrt(side.x * side.x + side.y * side.y), 1e-6f);
        return core::Vec2{side.y / length * outwards, -side.x / length * outwards};
    };
    std::vector<core::Vec2> path;
    for (size_t i = 0; i < count; ++i) {
        const core::Vec2 previous = corners[(i + count - 1) % count];
        const core::Vec2 corner = corners[i];
        const core::Vec2 next = corners[(i + 1) % count];
        const core::Vec2 in = normal(previous, corner);
        const core::Vec2 out = normal(corner, next);
        core::Vec2 middle = in + out;
        const float middleLength = std::sqrt(middle.x * middle.x + middle.y * middle.y);
        middle = middleLength > 1e-6f ? middle * (1 / middleLength) : out;
        const float reach = grow / std::max(middle.x * in.x + middle.y * in.y, 1.0f / 3);
        path.push_back(corner + middle * reach);
        const core::Vec2 side = next - corner;
        const int pieces = SidePieces(std::sqrt(side.x * side.x + side.y * side.y));
        for (int piece = 1; piece < pieces; ++piece) {
            path.push_back(core::Lerp(corner, next, static_cast<float>(piece) / static_cast<float>(pieces)) +
                           out * grow);
        }
    }
    return path;
}

}  // namespace

void Geometry::Append(const Geometry& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int index : other.indices) {
        indices.push_back(base + index);
    }
}

std::vector<core::Vec2> ShapePath(const Shape& shape, float grow) {
    if (shape.kind == ShapeKind::Polygon) {
        return PolygonPath(shape, grow);
    }
    std::vector<core::Vec2> path;
    const float halfWidth = std::max(shape.size.x / 2 + grow, 0.0f);
    const float halfHeight = std::max(shape.size.y / 2 + grow, 0.0f);
    if (shape.kind == ShapeKind::Ellipse) {
        const int segments = EllipseSegments(shape.size);
        for (int i = 0; i < segments; ++i) {
            const float angle =
                2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
            path.push_back({shape.centre.x + halfWidth * std::cos(angle),
                            shape.centre.y + halfHeight * std::sin(angle)});
        }
        return path;
    }
    const float baseRadius = std::clamp(shape.cornerRadius, 0.0f, std::min(shape.size.x, shape.size.y) / 2);
    const float radius = std::clamp(baseRadius + grow, 0.0f, std::min(halfWidth, halfHeight));
    const int segments = CornerSegments(baseRadius);
    const core::Vec2 corners[4] = {
        {shape.centre.x + halfWidth - radius, shape.centre.y - halfHeight + radius},  // top right
        {shape.centre.x + halfWidth - radius, shape.centre.y + halfHeight - radius},  // bottom right
        {shape.centre.x - halfWidth + radius, shape.centre.y + halfHeight - radius},  // bottom left
        {shape.centre.x - halfWidth + radius, shape.centre.y - halfHeight + radius},  // top left
    };
    for (int corner = 0; corner < 4; ++corner) {
        // y grows downwards, so growing angles turn clockwise on screen.
        const float start = std::numbers::pi_v<float> / 2 * static_cast<float>(corner - 1);
        for (int i = 0; i <= segments; ++i) {
            const float angle =
                start + std::numbers::pi_v<float> / 2 * static_cast<float>(i) / static_cast<float>(segments);
            path.push_back(
                {corners[corner].x + radius * std::cos(angle), corners[corner].y + radius * std::sin(angle)});
        }
        // The side from this corner's arc to the next one's, in short pieces: SDL's software
        // rasterizer leaves gaps between long thin triangles.
        const core::Vec2 from = path.back();
        const float end = start + std::numbers::pi_v<float> / 2;
        const core::Vec2 next = corners[(corner + 1) % 4];
        const core::Vec2 to{next.x + radius * std::cos(end), next.y + radius * std::sin(end)};
        const int pieces =
            SidePieces(corner % 2 == 0 ? shape.size.y - 2 * baseRadius : shape.size.x - 2 * baseRadius);
        for (int piece = 1; piece < pieces; ++piece) {
            path.push_back(core::Lerp(from, to, static_cast<float>(piece) / static_cast<float>(pieces)));
        }
    }
    return path;
}

Geometry Tessellate(const Shape& shape) {
    Geometry out;
    if (shape.shadowBlur > 0 && shape.shadowColor.a > 0) {
        const float inset = -std::min(shape.shadowBlur / 2, std::min(shape.size.x, shape.size.y) / 2);
        const auto core = Offset(ShapePath(shape, inset), shape.shadowOffset);
        const auto edge = Offset(ShapePath(shape, shape.shadowBlur), shape.shadowOffset);
        auto solid = [&](float) { return shape.shadowColor; };
        auto clear = [&](float) { return Faded(shape.shadowColor); };
        Fill(out, core, shape.centre + shape.shadowOffset, solid);
        Ring(out, core, edge, solid, clear);
    }

    auto fill = [&](float y) { return Gradient(shape, y); };
    auto fillFaded = [&](float y) { return Faded(Gradient(shape, y)); };
    const auto body = ShapePath(shape, -Feather);
    Fill(out, body, shape.centre, fill);
    Ring(out, body, ShapePath(shape, Feather), fill, fillFaded);

    if (shape.outlineWidth > 0 && shape.outlineColor.a > 0) {
        const float width = std::min(shape.outlineWidth, std::min(shape.size.x, shape.size.y) / 2);
        auto solid = [&](float) { return shape.outlineColor; };
        auto clear = [&](float) { return Faded(shape.outlineColor); };
        const auto innerFade = ShapePath(shape, -width - Feather);
        const auto inner = ShapePath(shape, -width + Feather);
        const auto outer = ShapePath(shape, -Feather);
        Ring(out, innerFade, inner, clear, solid);
        Ring(out, inner, outer, solid, solid);
        Ring(out, outer, ShapePath(shape, Feather), solid, clear);
    }
    return out;
}

}  // namespace brindlemoor::render
