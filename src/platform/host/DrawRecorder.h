#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace brindlemoor::host {

// A graphics device between the render list and the real one: textures are made and read on the
// real device at once, while the drawing (targets, clears, triangles) is only recorded, to be
// replayed later. Textures never change behind their ids, so two recordings with the same calls
// draw the same picture: that is how the frame loop knows a frame needs no drawing.
class DrawRecorder final : public render::GraphicsDevice {
public:
    explicit DrawRecorder(render::GraphicsDevice& realDevice) : device(&realDevice) {}

    // Forgets the calls recorded so far.
    void Restart();
    // Sends the recorded calls to the real device, in order.
    void Replay() const;
    // The same calls, with the same vertices, indices, textures, blending and clips.
    bool SameDrawing(const DrawRecorder& other) const;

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

private:
    enum class Kind : std::uint8_t { Target, Clear, Triangles };
    struct Call {
        Kind kind = Kind::Triangles;
        render::TextureId texture{};  // the target, or the triangles' texture
        core::Color color{};
        render::BlendMode blend = render::BlendMode::Alpha;
        std::optional<render::Rect> clip{};
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;

        friend bool operator==(const Call&, const Call&) = default;
    };

    render::GraphicsDevice* device;
    std::vector<Call> calls;
    std::vector<render::Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace brindlemoor::host
