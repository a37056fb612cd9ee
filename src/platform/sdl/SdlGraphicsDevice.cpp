#include "platform/sdl/SdlGraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace brindlemoor::sdl {
namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* sdlRenderer, host::Letterbox outputLetterbox)
    : renderer(sdlRenderer), letterbox(outputLetterbox) {}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (const auto& [id, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
}

render::TextureId SdlGraphicsDevice::Keep(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const render::TextureId id{nextTexture++};
    textures[id.value] = texture;
    return id;
}

SDL_Texture* SdlGraphicsDevice::Find(render::TextureId texture) const {
    auto found = textures.find(texture.value);
    return found != textures.end() ? found->second : nullptr;
}

render::TextureId SdlGraphicsDevice::CreateTexture(int width, int height,
                                                   std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::invalid_argument("A texture needs a positive size and four bytes a pixel");
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        throw SdlError("Cannot create a texture of " + std::to_string(width) + "x" + std::to_string(height));
    }
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    const render::TextureId id = Keep(texture);
    bool allOpaque = true;
    for (size_t i = 3; i < rgba.size() && allOpaque; i += 4) {
        allOpaque = rgba[i] == 255;
    }
    if (allOpaque) {
        opaque.insert(id.value);
    }
    return id;
}

render::TextureId SdlGraphicsDevice::CreateTarget(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        throw SdlError("Cannot create a target texture of " + std::to_string(width) + "x" +
                       std::to_string(height));
    }
    return Keep(texture);
}

void SdlGraphicsDevice::DestroyTexture(render::TextureId texture) {
    auto found = textures.find(texture.value);
    if (found != textures.end()) {
        if (target == texture) {
            SetTarget({});
        }
        SDL_DestroyTexture(found->second);
        textures.erase(found);
        opaque.erase(texture.value);
    }
}

core::Vec2 SdlGraphicsDevice::TextureSize(render::TextureId texture) const {
    int width = 0;
    int height = 0;
    if (SDL_Texture* found = Find(texture)) {
        SDL_QueryTexture(found, nullptr, nullptr, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlGraphicsDevice::SetTarget(render::TextureId value) {
    target = Find(value) != nullptr ? value : render::TextureId{};
    if (SDL_SetRenderTarget(renderer, Find(target)) != 0) {
        throw SdlError("Cannot draw into the texture");
    }
}

std::vector<std::uint8_t> SdlGraphicsDevice::ReadPixels() {
    int width = 0;
    int height = 0;
    if (SDL_Texture* texture = Find(target)) {
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer, &width, &height);
    }
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!rgba.empty() &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        throw SdlError("Cannot read the drawn pixels");
    }
    return rgba;
}

void SdlGraphicsDevice::Clear(core::Color color) {
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(renderer);
}

void SdlGraphicsDevice::DrawTriangles(std::span<const render::Vertex> vertices, std::span<const int> indices,
                                      render::TextureId texture, render::BlendMode blend,
                                      const std::optional<render::Rect>& clip) {
    if (vertices.empty() || indices.size() < 3) {
        return;
    }
    // The output shows the logical screen through the letterbox; a target texture is its own space.
    const bool toOutput = target.IsNull();
    const float scale = toOutput ? letterbox.Scale() : 1.0f;
    const core::Vec2 offset = toOutput ? letterbox.Offset() : core::Vec2{};
    converted.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const render::Vertex& vertex = vertices[i];
        converted[i] =
            SDL_Vertex{{vertex.position.x * scale + offset.x, vertex.position.y * scale + offset.y},
                       {Channel(vertex.color.r), Channel(vertex.color.g), Channel(vertex.color.b),
                        Channel(vertex.color.a)},
                       {vertex.uv.x, vertex.uv.y}};
    }
    SDL_BlendMode mode = blend == render::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* sdlTexture = Find(texture);
    const bool solid =
        std::all_of(vertices.begin(), vertices.end(), [](const render::Vertex& v) { return v.color.a >= 1; });
    if (mode == SDL_BLENDMODE_BLEND && solid && opaque.contains(texture.value)) {
        mode = SDL_BLENDMODE_NONE;  // the same pixels, without reading what lies below
    }
    if (sdlTexture != nullptr) {
        SDL_SetTextureBlendMode(sdlTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    if (clip.has_value()) {
        const SDL_Rect rect{static_cast<int>(std::floor(clip->x * scale + offset.x)),
                            static_cast<int>(std::floor(clip->y * scale + offset.y)),
                            static_cast<int>(std::ceil(clip->width * scale)),
                            static_cast<int>(std::ceil(clip->height * scale))};
        SDL_RenderSetClipRect(renderer, &rect);
    }
    pending.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (i + 5 < indices.size() && DrawAsRectangle(indices, i, sdlTexture, mode)) {
            i += 3;
            continue;
        }
        pending.insert(pending.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    FlushTriangles(sdlTexture);
    if (clip.has_value()) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

void SdlGraphicsDevice::FlushTriangles(SDL_Texture* texture) {
    if (!pending.empty()) {
        SDL_RenderGeometry(renderer, texture, converted.data(), static_cast<int>(converted.size()),
                           pending.data(), static_cast<int>(pending.size()));
        pending.clear();
    }
}

bool SdlGraphicsDevice::DrawAsRectangle(std::span<const int> indices, size_t first, SDL_Texture* texture,
                                        int blendMode) {
    const auto mode = static_cast<SDL_BlendMode>(blendMode);
    // The four corners the two triangles share out between them.
    int corners[4];
    int count = 0;
    for (size_t k = first; k < first + 6; ++k) {
        const int index = indices[k];
        if (index < 0 || static_cast<size_t>(index) >= converted.size()) {
            return false;
        }
        if (std::find(corners, corners + count, index) == corners + count) {
            if (count == 4) {
                return false;
            }
            corners[count++] = index;
        }
    }
    if (count != 4) {
        return false;
    }
    const SDL_Vertex& a = converted[static_cast<size_t>(corners[0])];
    float left = a.position.x, right = a.position.x, top = a.position.y, bottom = a.position.y;
    for (int corner : corners) {
        const SDL_Vertex& v = converted[static_cast<size_t>(corner)];
        if (std::memcmp(&v.color, &a.color, sizeof(SDL_Color)) != 0) {
            return false;
        }
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Each corner must sit on a corner of the box, the texture's corners lined up with it.
    const SDL_Vertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    for (int corner : corners) {
        const SDL_Vertex& v = converted[static_cast<size_t>(corner)];
        const bool onLeft = v.position.x == left;
        const bool onTop = v.position.y == top;
        if ((!onLeft && v.position.x != right) || (!onTop && v.position.y != bottom) ||
            at[onLeft][onTop] != nullptr) {
            return false;
        }
        at[onLeft][onTop] = &v;
    }
    const SDL_Vertex& topLeft = *at[1][1];
    const SDL_Vertex& topRight = *at[0][1];
    const SDL_Vertex& bottomLeft = *at[1][0];
    const SDL_Vertex& bottomRight = *at[0][0];
    if (right - left <= 0 || bottom - top <= 0) {
        return false;
    }
    if (texture != nullptr &&
        (topLeft.tex_coord.y != topRight.tex_coord.y || bottomLeft.tex_coord.y != bottomRight.tex_coord.y ||
         topLeft.tex_coord.x != bottomLeft.tex_coord.x || topRight.tex_coord.x != bottomRight.tex_coord.x)) {
        return false;
    }

    FlushTriangles(texture);  // what came before is drawn first
    const SDL_FRect box{left, top, right - left, bottom - top};
    if (texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_SetRenderDrawColor(renderer, a.color.r, a.color.g, a.color.b, a.color.a);
        SDL_RenderFillRectF(renderer, &box);
        return true;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float u0 = std::min(topLeft.tex_coord.x, topRight.tex_coord.x);
    const float u1 = std::max(topLeft.tex_coord.x, topRight.tex_coord.x);
    const float v0 = std::min(topLeft.tex_coord.y, bottomLeft.tex_coord.y);
    const float v1 = std::max(topLeft.tex_coord.y, bottomLeft.tex_coord.y);
    const SDL_Rect source{static_cast<int>(std::lround(u0 * static_cast<float>(width))),
                          static_cast<int>(std::lround(v0 * static_cast<float>(height))),
                          static_cast<int>(std::lround((u1 - u0) * static_cast<float>(width))),
                          static_cast<int>(std::lround((v1 - v0) * static_cast<float>(height)))};
    if (source.w <= 0 || source.h <= 0) {
        return false;
    }
    const int flip = (topLeft.tex_coord.x > topRight.tex_coord.x ? SDL_FLIP_HORIZONTAL : 0) |
                     (topLeft.tex_coord.y > bottomLeft.tex_coord.y ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(texture, a.color.a);
    SDL_RenderCopyExF(renderer, texture, &source, &box, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

}  // namespace brindlemoor::sdl
