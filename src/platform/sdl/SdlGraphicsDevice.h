#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/host/Letterbox.h"
#include "platform/render/GraphicsDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_Rect;

namespace brindlemoor::sdl {

// The graphics device on an SDL2 renderer: textures are SDL textures and triangles go to
// SDL_RenderGeometry. Drawing into the output passes through the letterbox; drawing into a target
// texture uses its own pixels.
class SdlGraphicsDevice : public render::GraphicsDevice {
public:
    // Does not own the renderer; destroys its textures before the renderer goes.
    SdlGraphicsDevice(SDL_Renderer* renderer, host::Letterbox letterbox);
    ~SdlGraphicsDevice() override;
    SdlGraphicsDevice(const SdlGraphicsDevice&) = delete;
    SdlGraphicsDevice& operator=(const SdlGraphicsDevice&) = delete;

    // The window changed size.
    void SetLetterbox(host::Letterbox value) { letterbox = value; }
    const host::Letterbox& Letterbox() const { return letterbox; }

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
    SDL_Texture* Find(render::TextureId texture) const;
    // Draws the two triangles at `first` of `indices` as one copy of a rectangle of the texture,
    // turned or mirrored as they show it (or as a filled upright rectangle without a texture), when
    // they make a rectangle of one colour; false when they do not. Copies are far faster than
    // triangles in SDL's software renderer.
    bool DrawAsRectangle(std::span<const int> indices, size_t first, SDL_Texture* texture, int blendMode);
    void FlushTriangles(SDL_Texture* texture);
    render::TextureId Keep(SDL_Texture* texture);
    // An image of `width` x `height` pixels in `color`'s red, green and blue, without an alpha
    // channel; null when SDL cannot make one.
    SDL_Texture* PlainFillTexture(int width, int height, const SDL_Color& color);

    // `texture`'s `source` resampled to `width` x `height` pixels: at its first size at once, after a
    // change of size once the same size was asked twice in a row. Null before, for a target texture
    // (drawn into, so changing), or when SDL cannot make it.
    SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height);

    // In SDL's software renderer, from this many pixels on, a see-through plain rectangle is a faded
    // copy of an image without an alpha channel (blending the fill pixel by pixel is about eight
    // times slower), and an image drawn at another size again and again is resampled once and copied
    // (resampling each frame is three to six times slower).
    static constexpr float LargeArea = 256 * 256;
    static constexpr size_t PlainFillsKept = 4;
    static constexpr size_t ScaledCopiesKept = 4;
    struct Scaled {
        SDL_Texture* texture;
        std::array<int, 4> source;  // x, y, width, height
        int width;
        int height;
        SDL_Texture* copy;
    };
    struct PlainFill {
        int width;
        int height;
        std::array<std::uint8_t, 3> rgb;
        SDL_Texture* texture;
        bool filled;
    };

    SDL_Renderer* renderer;
    bool software = false;  // SDL's software renderer, whose costs differ from a graphics card's
    host::Letterbox letterbox;
    std::map<std::uint32_t, SDL_Texture*> textures;
    // Textures without a see-through pixel: copied, not blended, where nothing fades them.
    std::set<std::uint32_t> opaque;
    std::uint32_t nextTexture = 1;
    render::TextureId target;
    std::vector<SDL_Vertex> converted;
    std::vector<int> pending;           // indices of triangles not yet drawn, in order
    std::vector<PlainFill> plainFills;  // the oldest first
    std::vector<Scaled> scaledCopies;   // the oldest first
};

}  // namespace brindlemoor::sdl
