#pragma once

#include <map>

#include "platform/render/GraphicsDevice.h"

namespace brindlemoor::host {

// A graphics device that keeps only what a test may ask about: the textures and their sizes, and
// how much was drawn. Nothing is drawn; read pixels are transparent.
class NullGraphicsDevice : public render::GraphicsDevice {
public:
    render::TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    render::TextureId CreateTarget(int width, int height) override;
    void DestroyTexture(render::TextureId texture) override;
    core::Vec2 TextureSize(render::TextureId texture) const override;
    void SetTarget(render::TextureId target) override;
    std::vector<std::uint8_t> ReadPixels() override;
    void Clear(core::Color color) override;
    void DrawTriangles(std::span<const render::Vertex> vertices, std::span<const int> indices,
                       render::TextureId texture, render::BlendMode blend,
                       const std::optional<render::Rect>& clip) override;

    int TextureCount() const { return static_cast<int>(sizes.size()); }
    int DrawCalls() const { return drawCalls; }
    long Triangles() const { return triangles; }

private:
    std::map<std::uint32_t, core::Vec2> sizes;
    std::uint32_t nextTexture = 1;
    render::TextureId target;
    int drawCalls = 0;
    long triangles = 0;
};

}  // namespace brindlemoor::host
