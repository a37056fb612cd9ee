#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace brindlemoor::render {

// An image drawn on the CPU, as GraphicsDevice::CreateTexture takes it: straight RGBA rows.
struct ShapePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The whole pixels of an image of `size`: rounded up, at least one each way.
core::Vec2 ShapeImageSize(core::Vec2 size);

// `shapes` tessellated and drawn in order on transparency into an image of ShapeImageSize(size).
// A pure function of its arguments, safe on any thread, so images can be drawn on workers.
ShapePixels RasterizeShapes(core::Vec2 size, std::span<const Shape> shapes);

}  // namespace brindlemoor::render
