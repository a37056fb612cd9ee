#include "platform/render/ShapeCache.h"

#include <cmath>

namespace brindlemoor::render {

ShapeCache::ShapeCache(GraphicsDevice& graphics) : device(graphics) {}

ShapeCache::~ShapeCache() {
    for (const Entry& entry : entries) {
        device.DestroyTexture(entry.texture);
    }
}

const ShapeCache::Entry* ShapeCache::Find(core::Vec2 pixels, std::span<const Shape> shapes) const {
    for (const Entry& entry : entries) {
        if (entry.size == pixels &&
            std::equal(entry.shapes.begin(), entry.shapes.end(), shapes.begin(), shapes.end())) {
            return &entry;
        }
    }
    return nullptr;
}

TextureId ShapeCache::Get(core::Vec2 size, std::span<const Shape> shapes) {
    if (const Entry* kept = Find(ShapeImageSize(size), shapes)) {
        return kept->texture;
    }
    return Upload(size, shapes, RasterizeShapes(size, shapes));
}

TextureId ShapeCache::Upload(core::Vec2 size, std::span<const Shape> shapes, const ShapePixels& pixels) {
    const core::Vec2 imageSize = ShapeImageSize(size);
    if (const Entry* kept = Find(imageSize, shapes)) {
        return kept->texture;
    }
    const TextureId texture = device.CreateTexture(pixels.width, pixels.height, pixels.rgba);
    entries.push_back({imageSize, {shapes.begin(), shapes.end()}, texture});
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
