#pragma once

#include <span>
#include <vector>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Shape.h"
#include "platform/render/ShapeRaster.h"

namespace brindlemoor::render {

// Procedural images: shapes drawn once on the CPU (RasterizeShapes) and uploaded into a texture of the
// device, then kept. Asking again for the same shapes at the same size gives the same texture. Main
// thread only; the drawing itself may be done elsewhere beforehand and handed to Upload.
class ShapeCache {
public:
    explicit ShapeCache(GraphicsDevice& device);
    ~ShapeCache();  // gives the textures back to the device
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // An image of `size` pixels (rounded up) with `shapes` drawn in order on transparency; drawn now
    // when it is new.
    TextureId Get(core::Vec2 size, std::span<const Shape> shapes);
    // One shape in an image just large enough for it, its shadow included; `drawnSize` receives the
    // image's size and the shape's centre lies at its middle.
    TextureId Get(const Shape& shape, core::Vec2* drawnSize = nullptr);
    // The same image from `pixels` that RasterizeShapes(size, shapes) gave: uploaded unless the image
    // is kept already.
    TextureId Upload(core::Vec2 size, std::span<const Shape> shapes, const ShapePixels& pixels);

    int Count() const { return static_cast<int>(entries.size()); }
    GraphicsDevice& Device() { return device; }

private:
    struct Entry {
        core::Vec2 size;
        std::vector<Shape> shapes;
        TextureId texture;
    };

    const Entry* Find(core::Vec2 pixels, std::span<const Shape> shapes) const;

    GraphicsDevice& device;
    std::vector<Entry> entries;
};

}  // namespace brindlemoor::render
