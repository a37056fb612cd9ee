#include "platform/render/ShapeCache.h"

#include <cmath>

namespace brindlemoor::render {
namespace {

// Shapes have their edges on whole and half pixels, where SDL's software rasterizer can leave a row
// between two triangles unfilled; a small nudge keeps every edge off the pixel grid.
constexpr float EdgeNudge = 0.03f;

// Drawing into a cleared target blends colours by their alpha, which leaves them premultiplied:
// divide it out again, so the image blends like any other.
void Unpremultiply(std::vector<std::uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int alpha = rgba[i + 3];
        if (alpha > 0 && alpha < 255) {
            for (size_t c = 0; c < 3; ++c) {
                rgba[i + c] =
                    static_cast<std::uint8_t>(std::min(255, (rgba[i + c] * 255 + alpha / 2) / alpha));
            }
        }
    }
}

}  // namespace

ShapeCache::ShapeCache(GraphicsDevice& graphics) : device(graphics) {}

ShapeCache::~ShapeCache() {
    for (const Entry& entry : entries) {
        device.DestroyTexture(entry.texture);
    }
}

TextureId ShapeCache::Get(core::Vec2 size, std::span<const Shape> shapes) {
    const core::Vec2 pixels{std::ceil(size.x), std::ceil(size.y)};
    for (const Entry& entry : entries) {
        if (entry.size == pixels &&
            std::equal(entry.shapes.begin(), entry.shapes.end(), shapes.begin(), shapes.end())) {
            return entry.texture;
        }
    }
    const int width = std::max(1, static_cast<int>(pixels.x));
    const int height = std::max(1, static_cast<int>(pixels.y));
    const TextureId target = device.CreateTarget(width, height);
    device.SetTarget(target);
    device.Clear(core::Color::Clear());
    for (const Shape& shape : shapes) {
        Geometry geometry = Tessellate(shape);
        for (Vertex& vertex : geometry.vertices) {
            vertex.position = vertex.position + core::Vec2{EdgeNudge, EdgeNudge};
        }
        device.DrawTriangles(geometry.vertices, geometry.indices, {}, BlendMode::Alpha, std::nullopt);
    }
    std::vector<std::uint8_t> rgba = device.ReadPixels();
    device.SetTarget({});
    device.DestroyTexture(target);
    Unpremultiply(rgba);
    const TextureId texture = device.CreateTexture(width, height, rgba);
    entries.push_back({pixels, {shapes.begin(), shapes.end()}, texture});
    return texture;
}

TextureId ShapeCache::Get(const Shape& shape, core::Vec2* drawnSize) {
    const float shadowReach =
        shape.shadowBlur > 0
            ? shape.shadowBlur + std::max(std::abs(shape.shadowOffset.x), std::abs(shape.shadowOffset.y))
            : 0.0f;
    const float margin = std::ceil(shadowReach) + 2;
    const core::Vec2 size{std::ceil(shape.size.x) + 2 * margin, std::ceil(shape.size.y) + 2 * margin};
    Shape centred = shape;
    centred.centre = size * 0.5f;
    if (drawnSize != nullptr) {
        *drawnSize = size;
    }
    return Get(size, std::span(&centred, 1));
}

}  // namespace brindlemoor::render
