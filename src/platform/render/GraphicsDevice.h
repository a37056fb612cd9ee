#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/DrawTypes.h"

namespace brindlemoor::render {

// What the game draws with: textures and triangles. The host's backend implements it (SDL2's
// renderer on desktop); the render list and the caches of shapes and text are its only users.
// Positions are logical pixels; the device maps them into its output (the window's letterbox, or the
// offscreen image). Main thread only.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // A texture of `width` x `height` pixels from rows of straight (not premultiplied) RGBA, 8 bits
    // a channel, top row first: pixel (x, y) is rgba[(y * width + x) * 4 ...]. Throws
    // std::runtime_error when the device cannot make it.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) = 0;
    // A texture to draw into (see SetTarget), cleared to transparent.
    virtual TextureId CreateTarget(int width, int height) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    // Width and height in pixels; (0, 0) for an unknown texture.
    virtual core::Vec2 TextureSize(TextureId texture) const = 0;

    // Draws into `target` (its own pixels, without the letterbox) until the next call; a null id
    // draws into the output again.
    virtual void SetTarget(TextureId target) = 0;
    // The pixels of the current target, as CreateTexture takes them (for the output: its own size).
    virtual std::vector<std::uint8_t> ReadPixels() = 0;
    // Fills the whole target (or the output, bars included) with one colour.
    virtual void Clear(core::Color color) = 0;
    // Triangles: every three indices into `vertices` make one. A null texture draws the vertex
    // colours; `clip` limits the drawing to a rectangle of the current target.
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               TextureId texture, BlendMode blend, const std::optional<Rect>& clip) = 0;
};

}  // namespace brindlemoor::render
