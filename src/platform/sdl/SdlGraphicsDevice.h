#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/host/Letterbox.h"
#include "platform/render/GraphicsDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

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

    SDL_Renderer* renderer;
    bool software = false;  // SDL's software renderer, whose costs differ from a graphics card's
    host::Letterbox letterbox;
    std::map<std::uint32_t, SDL_Texture*> textures;
    // Textures without a see-through pixel: copied, not blended, where nothing fades them.
    std::set<std::uint32_t> opaque;
    std::uint32_t nextTexture = 1;
    render::TextureId target;
    std::vector<SDL_Vertex> converted;
    std::vector<int> pending;  // indices of triangles not yet drawn, in order
};

}  // namespace brindlemoor::sdl
