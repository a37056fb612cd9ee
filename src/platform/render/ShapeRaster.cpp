#include "platform/render/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace brindlemoor::render {
namespace {

// Shapes have their edges on whole and half pixels, where a row of pixel centres would lie exactly on
// an edge; a small nudge keeps every edge off the pixel grid.
constexpr float EdgeNudge = 0.03f;

float Cross(core::Vec2 a, core::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Where the row of pixel centres at `y` crosses the edge from `a` to `b`, when it does. The crossing
// is worked out from the edge's upper end whichever way round it is given, so two triangles that
// share the edge find the same crossing to the bit, and no pixel between them is drawn twice or
// missed. An edge takes the rows from its upper end up to, not including, its lower end.
bool RowCrossing(core::Vec2 a, core::Vec2 b, float y, float& x) {
    if (a.y == b.y) {
        return false;
    }
    const core::Vec2 upper = a.y < b.y ? a : b;
    const core::Vec2 lower = a.y < b.y ? b : a;
    if (y < upper.y || y >= lower.y) {
        return false;
    }
    x = upper.x + (lower.x - upper.x) * ((y - upper.y) / (lower.y - upper.y));
    return true;
}

// Drawing on a transparent image premultiplies: colours are kept multiplied by their alpha, as a
// graphics card blending into a cleared target would keep them, and divided out at the end.
class Canvas {
public:
    Canvas(int imageWidth, int imageHeight)
        : width(imageWidth),
          height(imageHeight),
          rgba(static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight) * 4, 0) {}

    // A triangle of vertex colours, blended by their alpha over what is there; a pixel is drawn when
    // its centre lies inside (left and upper edges included).
    void FillTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2) {
        const core::Vec2 p0 = v0.position;
        const core::Vec2 e1 = v1.position - p0;
        const core::Vec2 e2 = v2.position - p0;
        const float area = Cross(e1, e2);
        if (std::abs(area) < 1e-6f) {
            return;
        }
        // Each channel changes linearly over the triangle.
        const core::Color c0 = v0.color;
        const core::Color d1 = v1.color - c0;
        const core::Color d2 = v2.color - c0;
        const core::Color perX = (d1 * e2.y - d2 * e1.y) * (1 / area);
        const core::Color perY = (d2 * e1.x - d1 * e2.x) * (1 / area);
        // Covering what lies below: nothing to blend with.
        const bool opaque = v0.color.a >= 1 && v1.color.a >= 1 && v2.color.a >= 1;

        const float top = std::min({v0.position.y, v1.position.y, v2.position.y});
        const float bottom = std::max({v0.position.y, v1.position.y, v2.position.y});
        const int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
        const int endRow = std::min(height, static_cast<int>(std::ceil(bottom - 0.5f)));
        const core::Vec2 corners[3] = {v0.position, v1.position, v2.position};
        for (int row = firstRow; row < endRow; ++row) {
            const float y = static_cast<float>(row) + 0.5f;
            float crossings[3];
            int count = 0;
            for (int edge = 0; edge < 3; ++edge) {
                if (RowCrossing(corners[edge], corners[(edge + 1) % 3], y, crossings[count])) {
                    ++count;
                }
            }
            if (count != 2) {
                continue;
            }
            const float left = std::min(crossings[0], crossings[1]);
            const float right = std::max(crossings[0], crossings[1]);
            const int firstColumn = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
            const int endColumn = std::min(width, static_cast<int>(std::ceil(right - 0.5f)));
            if (endColumn <= firstColumn) {
                continue;
            }
            const core::Color rowStart =
                c0 + perY * (y - p0.y) + perX * (static_cast<float>(firstColumn) + 0.5f - p0.x);
            const auto colorAt = [&](int step) { return rowStart + perX * static_cast<float>(step); };
            const int pixels = endColumn - firstColumn;
            std::uint8_t* pixel = PixelAt(row, firstColumn);
            if (!opaque) {
                for (int step = 0; step < pixels; ++step, pixel += 4) {
                    Blend(pixel, colorAt(step));
                }
                continue;
            }
            // Colours change monotonically along the row, so when its ends round alike, so does
            // everything between them: one pixel copied across.
            std::uint8_t first[4];
            std::uint8_t last[4];
            Write(first, colorAt(0));
            Write(last, colorAt(pixels - 1));
            const bool even = std::equal(first, first + 4, last);
            for (int step = 0; step < pixels; ++step, pixel += 4) {
                if (even) {
                    std::copy(first, first + 4, pixel);
                } else {
                    Write(pixel, colorAt(step));
                }
            }
        }
    }

    // The image with straight colours again.
    ShapePixels Straight() && {
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int alpha = rgba[i + 3];
            if (alpha > 0 && alpha < 255) {
                for (size_t c = 0; c < 3; ++c) {
                    rgba[i + c] =
                        static_cast<std::uint8_t>(std::min(255, (rgba[i + c] * 255 + alpha / 2) / alpha));
                }
            }
        }
        return {width, height, std::move(rgba)};
    }

private:
    static float Clamp(float value, float high) { return std::min(std::max(value, 0.0f), high); }

    // Rounded and limited as whole numbers, which compile without branches.
    static std::uint8_t Byte(float value) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value + 0.5f), 0, 255));
    }

    std::uint8_t* PixelAt(int row, int column) {
        return rgba.data() +
               (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 4;
    }

    static void Write(std::uint8_t* pixel, core::Color color) {
        pixel[0] = Byte(color.r * 255);
        pixel[1] = Byte(color.g * 255);
        pixel[2] = Byte(color.b * 255);
        pixel[3] = 255;
    }

    static void Blend(std::uint8_t* pixel, core::Color color) {
        const float alpha = Clamp(color.a, 1);
        const float keep = 1 - alpha;
        const float scale = alpha * 255;
        pixel[0] = Byte(Clamp(color.r, 1) * scale + pixel[0] * keep);
        pixel[1] = Byte(Clamp(color.g, 1) * scale + pixel[1] * keep);
        pixel[2] = Byte(Clamp(color.b, 1) * scale + pixel[2] * keep);
        pixel[3] = Byte(scale + pixel[3] * keep);
    }

    int width;
    int height;
    std::vector<std::uint8_t> rgba;
};

}  // namespace

core::Vec2 ShapeImageSize(core::Vec2 size) {
    return {std::max(1.0f, std::ceil(size.x)), std::max(1.0f, std::ceil(size.y))};
}

ShapePixels RasterizeShapes(core::Vec2 size, std::span<const Shape> shapes) {
    const core::Vec2 pixels = ShapeImageSize(size);
    Canvas canvas(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    for (const Shape& shape : shapes) {
        Geometry geometry = Tessellate(shape);
        for (Vertex& vertex : geometry.vertices) {
            vertex.position = vertex.position + core::Vec2{EdgeNudge, EdgeNudge};
        }
        for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
            const auto at = [&](size_t k) {
                return geometry.vertices[static_cast<size_t>(geometry.indices[i + k])];
            };
            canvas.FillTriangle(at(0), at(1), at(2));
        }
    }
    return std::move(canvas).Straight();
}

}  // namespace brindlemoor::render
