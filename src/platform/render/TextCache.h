#pragma once

#include <cstdint>
#include <future>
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
// Texts can be prepared ahead (Prepare): drawn off the main thread where the rasterizer can, so
// that their first Get only uploads them, or takes them as UploadPrepared already did.
class TextCache {
public:
    TextCache(GraphicsDevice& device, TextRasterizer& rasterizer, int keepFrames = 120);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // An empty text gives a null texture of size (0, 0). A text being prepared is waited for.
    const TextImage& Get(const TextStyle& style, std::string_view text);
    core::Vec2 Measure(const TextStyle& style, std::string_view text) {
        return rasterizer.Measure(style, text);
    }
    // Starts drawing a text that will be needed, unless it is kept or under way. A prepared text is
    // kept until its first Get, then ages as the others do.
    void Prepare(const TextStyle& style, std::string_view text);
    // Uploads up to `limit` prepared texts whose pixels are ready; returns how many it uploaded. A
    // text that could not be drawn is dropped: its first Get draws it and throws as Rasterize does.
    int UploadPrepared(int limit);
    // Prepared texts are being drawn or wait for their upload.
    bool IsPreparing() const { return !preparing.empty(); }
    // Call once a frame: ages the texts and gives back those unused for too long.
    void EndFrame();

    int Count() const { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        TextImage image;
        std::int64_t lastUsed = 0;
        bool used = true;  // false for a prepared text not asked for yet
    };

    // Fills `key` with the look-up key of a text.
    void MakeKey(const TextStyle& style, std::string_view text);
    // Uploads the bitmap as the text of `key`, used this frame.
    Entry& Keep(const TextBitmap& bitmap);

    GraphicsDevice& device;
    TextRasterizer& rasterizer;
    int keepFrames;
    std::int64_t frame = 0;
    std::unordered_map<std::string, Entry> entries;
    std::unordered_map<std::string, std::future<TextBitmap>> preparing;
    std::string key;  // reused, so a look-up allocates nothing once warm
};

}  // namespace brindlemoor::render
