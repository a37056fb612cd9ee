#include "platform/sdl/SdlGraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlError.h"

namespace brindlemoor::sdl {
namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* sdlRenderer, host::Letterbox outputLetterbox)
    : renderer(sdlRenderer), letterbox(outputLetterbox) {
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (const auto& [id, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
    for (const PlainFill& fill : plainFills) {
        SDL_DestroyTexture(fill.texture);
    }
    for (const Scaled& copy : scaledCopies) {
        SDL_DestroyTexture(copy.copy);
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
    bool allOpaque = true;
    for (size_t i = 3; i < rgba.size() && allOpaque; i += 4) {
        allOpaque = rgba[i] == 255;
    }
    // SDL's software renderer fades an image without an alpha channel on a fast path (several times
    // faster than one with its own alpha), and copies it solid without blending.
    const Uint32 format = software && allOpaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        throw SdlError("Cannot create a texture of " + std::to_string(width) + "x" + std::to_string(height));
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    } else {
        std::vector<std::uint8_t> pixels(rgba.size());
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, format,
                          pixels.data(), width * 4);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    }
    const render::TextureId id = Keep(texture);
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
        std::erase_if(scaledCopies, [&](const Scaled& copy) {
            if (copy.texture == found->second) {
                SDL_DestroyTexture(copy.copy);
                return true;
            }
            return false;
        });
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
    // Fully transparent triangles change no pixel, blended or added: a faded-out full-screen fill
    // would still cost SDL's software renderer a pass over every pixel.
    if (vertices.empty() || indices.size() < 3 ||
        std::all_of(vertices.begin(), vertices.end(),
                    [](const render::Vertex& v) { return v.color.a <= 0; })) {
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
    // Solid as SDL sees it: alpha 255 once rounded (an image without an alpha channel blended at 255
    // would leave SDL's fast paths).
    const bool solid = std::all_of(vertices.begin(), vertices.end(),
                                   [](const render::Vertex& v) { return Channel(v.color.a) == 255; });
    // A plain colour or an opaque image drawn solid: the same pixels, without reading what lies
    // below (SDL's software renderer blends a plain fill pixel by pixel, even a solid one).
    if (mode == SDL_BLENDMODE_BLEND && solid && (sdlTexture == nullptr || opaque.contains(texture.value))) {
        mode = SDL_BLENDMODE_NONE;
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
    // Two triangles make a rectangle when they share a diagonal and the other two corners make an
    // equally long diagonal through the same middle.
    const int* one = indices.data() + first;
    const int* two = one + 3;
    int shared[2] = {-1, -1};
    int sharedCount = 0;
    int lone[2] = {-1, -1};
    for (int k = 0; k < 3; ++k) {
        if (std::find(two, two + 3, one[k]) != two + 3) {
            if (sharedCount == 2) {
                return false;
            }
            shared[sharedCount++] = one[k];
        } else {
            lone[0] = one[k];
        }
        if (std::find(one, one + 3, two[k]) == one + 3) {
            lone[1] = two[k];
        }
    }
    if (sharedCount != 2) {
        return false;
    }
    for (int index : {shared[0], shared[1], lone[0], lone[1]}) {
        if (index < 0 || static_cast<size_t>(index) >= converted.size()) {
            return false;
        }
    }
    const SDL_Vertex& p = converted[static_cast<size_t>(lone[0])];
    const SDL_Vertex& q = converted[static_cast<size_t>(lone[1])];
    const SDL_Vertex& s1 = converted[static_cast<size_t>(shared[0])];
    const SDL_Vertex& s2 = converted[static_cast<size_t>(shared[1])];
    for (const SDL_Vertex* v : {&q, &s1, &s2}) {
        if (std::memcmp(&v->color, &p.color, sizeof(SDL_Color)) != 0) {
            return false;
        }
    }
    constexpr float Tolerance = 1e-3f;
    const auto near = [](float a, float b) {
        return std::abs(a - b) <= Tolerance * std::max(1.0f, std::abs(a));
    };
    const auto length = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
    if (!near(p.position.x + q.position.x, s1.position.x + s2.position.x) ||
        !near(p.position.y + q.position.y, s1.position.y + s2.position.y) ||
        !near(length(p.position, q.position), length(s1.position, s2.position))) {
        return false;
    }
    // Which side from p runs along the texture's u and which along its v.
    const SDL_Vertex* alongU = &s1;
    const SDL_Vertex* alongV = &s2;
    if (texture != nullptr && p.tex_coord.x == s1.tex_coord.x) {
        std::swap(alongU, alongV);
    }
    if (texture != nullptr &&
        (p.tex_coord.y != alongU->tex_coord.y || p.tex_coord.x != alongV->tex_coord.x)) {
        return false;  // the image lies slanted in the rectangle
    }
    const float width = length(p.position, alongU->position);
    const float height = length(p.position, alongV->position);
    if (width < 0.5f || height < 0.5f) {
        return false;
    }
    // The screen directions in which u and v grow; their turn tells a mirrored image.
    const float uSign = texture == nullptr || alongU->tex_coord.x >= p.tex_coord.x ? 1.0f : -1.0f;
    const float vSign = texture == nullptr || alongV->tex_coord.y >= p.tex_coord.y ? 1.0f : -1.0f;
    const SDL_FPoint uDirection{(alongU->position.x - p.position.x) * uSign,
                                (alongU->position.y - p.position.y) * uSign};
    const SDL_FPoint vDirection{(alongV->position.x - p.position.x) * vSign,
                                (alongV->position.y - p.position.y) * vSign};
    const bool mirrored = uDirection.x * vDirection.y - uDirection.y * vDirection.x < 0;
    const double degrees = std::atan2(uDirection.y, uDirection.x) * 180.0 / 3.14159265358979323846;
    const SDL_FPoint centre{(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2};
    const SDL_FRect box{centre.x - width / 2, centre.y - height / 2, width, height};
    const bool upright = std::abs(degrees) < 1e-3;

    if (texture == nullptr) {
        // A plain rectangle looks alike from whichever corner its sides are taken: upright when they
        // run along the axes.
        const SDL_FPoint side{alongU->position.x - p.position.x, alongU->position.y - p.position.y};
        if (std::abs(side.x) > Tolerance * width && std::abs(side.y) > Tolerance * width) {
            return false;  // a turned plain rectangle stays two triangles
        }
        const SDL_FRect plain{std::min(p.position.x, q.position.x), std::min(p.position.y, q.position.y),
                              std::abs(q.position.x - p.position.x), std::abs(q.position.y - p.position.y)};
        FlushTriangles(texture);
        if (software && mode == SDL_BLENDMODE_BLEND && plain.w * plain.h >= LargeArea) {
            const SDL_Rect pixels{
                static_cast<int>(std::lround(plain.x)), static_cast<int>(std::lround(plain.y)),
                static_cast<int>(std::lround(plain.w)), static_cast<int>(std::lround(plain.h))};
            if (SDL_Texture* fill = PlainFillTexture(pixels.w, pixels.h, p.color)) {
                SDL_SetTextureAlphaMod(fill, p.color.a);
                SDL_RenderCopy(renderer, fill, nullptr, &pixels);
                return true;
            }
        }
        SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_SetRenderDrawColor(renderer, p.color.r, p.color.g, p.color.b, p.color.a);
        SDL_RenderFillRectF(renderer, &plain);
        return true;
    }
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const float u0 = std::min(p.tex_coord.x, alongU->tex_coord.x);
    const float u1 = std::max(p.tex_coord.x, alongU->tex_coord.x);
    const float v0 = std::min(p.tex_coord.y, alongV->tex_coord.y);
    const float v1 = std::max(p.tex_coord.y, alongV->tex_coord.y);
    const SDL_Rect source{static_cast<int>(std::lround(u0 * static_cast<float>(textureWidth))),
                          static_cast<int>(std::lround(v0 * static_cast<float>(textureHeight))),
                          static_cast<int>(std::lround((u1 - u0) * static_cast<float>(textureWidth))),
                          static_cast<int>(std::lround((v1 - v0) * static_cast<float>(textureHeight)))};
    if (source.w <= 0 || source.h <= 0) {
        return false;
    }
    FlushTriangles(texture);  // what came before is drawn first
    const bool naturalSize = std::abs(box.w - static_cast<float>(source.w)) < 0.5f &&
                             std::abs(box.h - static_cast<float>(source.h)) < 0.5f;
    const SDL_Rect pixels{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                          static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))};
    SDL_Texture* scaled = nullptr;
    if (software && target.IsNull() && upright && !mirrored && !naturalSize && box.w * box.h >= LargeArea) {
        scaled = ScaledCopy(texture, source, pixels.w, pixels.h);
    }
    if (scaled != nullptr) {
        SDL_BlendMode textureMode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &textureMode);
        SDL_SetTextureBlendMode(scaled, textureMode);
        SDL_SetTextureColorMod(scaled, p.color.r, p.color.g, p.color.b);
        SDL_SetTextureAlphaMod(scaled, p.color.a);
        SDL_RenderCopy(renderer, scaled, nullptr, &pixels);
        return true;
    }
    SDL_SetTextureColorMod(texture, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(texture, p.color.a);
    if (upright && !mirrored && naturalSize) {
        // Pixel for pixel, on whole pixels: the software renderer copies without resampling.
        const SDL_Rect natural{pixels.x, pixels.y, source.w, source.h};
        SDL_RenderCopy(renderer, texture, &source, &natural);
    } else if (upright && !mirrored) {
        SDL_RenderCopyF(renderer, texture, &source, &box);
    } else {
        // Turning with smoothing costs SDL's software renderer four times as much, and triangles
        // would not be smoothed either.
        if (software) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
        SDL_RenderCopyExF(renderer, texture, &source, &box, degrees, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

SDL_Texture* SdlGraphicsDevice::PlainFillTexture(int width, int height, const SDL_Color& color) {
    const std::array<std::uint8_t, 3> rgb{color.r, color.g, color.b};
    auto found = std::find_if(plainFills.begin(), plainFills.end(), [&](const PlainFill& fill) {
        return fill.width == width && fill.height == height;
    });
    if (found == plainFills.end()) {
        if (plainFills.size() == PlainFillsKept) {
            SDL_DestroyTexture(plainFills.front().texture);
            plainFills.erase(plainFills.begin());
        }
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        plainFills.push_back({width, height, {}, texture, false});
        found = plainFills.end() - 1;
    }
    if (!found->filled || found->rgb != rgb) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(found->texture, nullptr, &pixels, &pitch) != 0) {
            return nullptr;
        }
        const Uint32 value = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
        for (int y = 0; y < height; ++y) {
            Uint32* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
            std::fill(row, row + width, value);
        }
        SDL_UnlockTexture(found->texture);
        found->rgb = rgb;
        found->filled = true;
    }
    return found->texture;
}

SDL_Texture* SdlGraphicsDevice::ScaledCopy(SDL_Texture* texture, const SDL_Rect& source, int width,
                                           int height) {
    auto found = std::find_if(scaledCopies.begin(), scaledCopies.end(),
                              [&](const Scaled& copy) { return copy.texture == texture; });
    const std::array<int, 4> part{source.x, source.y, source.w, source.h};
    const auto sameAsked = [&](const Scaled& copy) {
        return copy.width == width && copy.height == height && copy.source == part;
    };
    const bool resized = found != scaledCopies.end() && !sameAsked(*found);
    if (resized) {
        SDL_DestroyTexture(found->copy);
        scaledCopies.erase(found);
        found = scaledCopies.end();
    }
    int access = 0;
    SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr);
    if (access == SDL_TEXTUREACCESS_TARGET) {
        return nullptr;  // its pixels change as it is drawn into
    }
    if (found == scaledCopies.end()) {
        if (scaledCopies.size() == ScaledCopiesKept) {
            SDL_DestroyTexture(scaledCopies.front().copy);
            scaledCopies.erase(scaledCopies.begin());
        }
        scaledCopies.push_back({texture, part, width, height, nullptr});
        found = scaledCopies.end() - 1;
        if (resized) {
            return nullptr;  // an image that changes size every frame is drawn scaled as it comes
        }
    }
    if (found->copy == nullptr) {
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        // An image without an alpha channel stays without one, to fade on the fast path.
        const Uint32 copyFormat =
            format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
        SDL_Texture* copy = SDL_CreateTexture(renderer, copyFormat, SDL_TEXTUREACCESS_TARGET, width, height);
        if (copy == nullptr) {
            return nullptr;
        }
        SDL_BlendMode textureMode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &textureMode);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetRenderTarget(renderer, copy);
        SDL_RenderCopy(renderer, texture, &source, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetTextureBlendMode(texture, textureMode);
        found->copy = copy;
    }
    return found->copy;
}

}  // namespace brindlemoor::sdl
