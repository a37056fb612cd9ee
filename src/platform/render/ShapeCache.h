#pragma once

#include <span>
#include <vector>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Shape.h"

namespace brindlemoor::render {

// Procedural images: shapes tessellated and drawn once into a texture of the device, then kept.
// Asking again for the same shapes at the same size gives the same texture. Main thread only.
class ShapeCache {
public:
    explicit ShapeCache(GraphicsDevice& device);
    ~ShapeCache();  // gives the textures back to the device
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // An image of `size` pixels (rounded up) with `shapes` drawn in order on transparency.
    TextureId Get(core::Vec2 size, std::span<const Shape> shapes);
    // One shape in an image just large enough for it, its shadow included; `drawnSize` receives the
    // image's size and the shape's centre lies at its middle.
    TextureId Get(const Shape& shape, core::Vec2* drawnSize = nullptr);

    int Count() const { return static_cast<int>(entries.size()); }
    GraphicsDevice& Device() { return device; }

private:
    struct Entry {
        core::Vec2 size;
        std::vector<Shape> shapes;
        TextureId texture;
    };

    GraphicsDevice& device;
    std::vector<Entry> entries;
};

}  // namespace brindlemoor::render
