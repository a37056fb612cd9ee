#pragma once

#include <span>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/DrawTypes.h"

namespace brindlemoor::render {

class RenderList;
class SpriteLibrary;
struct SpriteImage;

// What a drawable draws with while the render list builds the frame: triangles in world units,
// which it maps onto the screen through the camera and clips by a mask shape.
class DrawEmitter {
public:
    DrawEmitter(RenderList& list, const CameraView& view, SpriteLibrary* sprites);

    const CameraView& View() const { return view; }
    // The image of a sprite by name; nullptr for an unknown name (logged once per name) or when the
    // list has no sprite library.
    const SpriteImage* Sprite(const std::string& name);

    // A convex polygon with world positions (x, y), cut to the convex world polygon `mask` unless it
    // is empty.
    void AddConvex(std::span<const Vertex> polygon, TextureId texture, BlendMode blend,
                   std::span<const core::Vec2> mask = {});
    // Triangles with world positions: every three indices into `vertices` make one.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                      BlendMode blend);

private:
    RenderList& list;
    const CameraView& view;
    SpriteLibrary* sprites;
    std::vector<Vertex> clipped;
    std::vector<Vertex> scratch;
    std::vector<Vertex> mapped;
    std::vector<int> fan;
};

}  // namespace brindlemoor::render
