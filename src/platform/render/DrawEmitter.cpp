#include "platform/render/DrawEmitter.h"

#include "platform/render/ConvexClip.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::render {

DrawEmitter::DrawEmitter(RenderList& renderList, const CameraView& cameraView, SpriteLibrary* library)
    : list(renderList), view(cameraView), sprites(library) {}

const SpriteImage* DrawEmitter::Sprite(const std::string& name) {
    return sprites != nullptr ? sprites->Find(name) : nullptr;
}

void DrawEmitter::AddConvex(std::span<const Vertex> polygon, TextureId texture, BlendMode blend,
                            std::span<const core::Vec2> mask) {
    std::span<const Vertex> shape = polygon;
    if (!mask.empty()) {
        ClipConvex(polygon, mask, clipped, scratch);
        shape = clipped;
    }
    if (shape.size() < 3) {
        return;
    }
    mapped.clear();
    for (const Vertex& vertex : shape) {
        mapped.push_back(
            {view.WorldToScreen({vertex.position.x, vertex.position.y, 0}), vertex.color, vertex.uv});
    }
    fan.clear();
    for (int i = 1; i + 1 < static_cast<int>(mapped.size()); ++i) {
        fan.insert(fan.end(), {0, i, i + 1});
    }
    list.Append(mapped, fan, texture, blend, std::nullopt);
}

void DrawEmitter::AddTriangles(std::span<const Vertex> triangleVertices, std::span<const int> triangleIndices,
                               TextureId texture, BlendMode blend) {
    mapped.clear();
    for (const Vertex& vertex : triangleVertices) {
        mapped.push_back(
            {view.WorldToScreen({vertex.position.x, vertex.position.y, 0}), vertex.color, vertex.uv});
    }
    list.Append(mapped, triangleIndices, texture, blend, std::nullopt);
}

}  // namespace brindlemoor::render
