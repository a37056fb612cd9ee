#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/TextRasterizer.h"

namespace brindlemoor::render {

// A text ready to draw: its texture (white, to be tinted) and its size in pixels.
struct TextImage {
    TextureId texture;
    core::Vec2 size;
};

// Texts drawn once into textures and kept while they are used: a label that shows the same text
// every frame costs one look-up. Texts not asked for during `keepFrames` frames are given back.
class TextCache {
public:
    TextCache(GraphicsDevice& device, TextRasterizer& rasterizer, int keepFrames = 120);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // An empty text gives a null texture of size (0, 0).
    const TextImage& Get(const TextStyle& style, std::string_view text);
    core::Vec2 Measure(const TextStyle& style, std::string_view text) {
        return rasterizer.Measure(style, text);
    }
    // Call once a frame: ages the texts and gives back those unused for too long.
    void EndFrame();

    int Count() const { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        TextImage image;
        std::int64_t lastUsed = 0;
    };

    // Fills `key` with the look-up key of a text.
    void MakeKey(const TextStyle& style, std::string_view text);

    GraphicsDevice& device;
    TextRasterizer& rasterizer;
    int keepFrames;
    std::int64_t frame = 0;
    std::unordered_map<std::string, Entry> entries;
    std::string key;  // reused, so a look-up allocates nothing once warm
};

}  // namespace brindlemoor::render
