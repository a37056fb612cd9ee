#include "platform/render/TextCache.h"

#include <string>

namespace brindlemoor::render {

TextCache::TextCache(GraphicsDevice& graphics, TextRasterizer& textRasterizer, int framesKept)
    : device(graphics), rasterizer(textRasterizer), keepFrames(framesKept) {}

TextCache::~TextCache() {
    for (const auto& [name, entry] : entries) {
        device.DestroyTexture(entry.image.texture);
    }
}

void TextCache::MakeKey(const TextStyle& style, std::string_view text) {
    key.assign(style.font);
    key += '\0';
    key += std::to_string(style.pixelSize);
    key += '\0';
    key += std::to_string(style.wrapWidth);
    key += std::to_string(static_cast<int>(style.lines));
    key += '\0';
    key += text;
}

const TextImage& TextCache::Get(const TextStyle& style, std::string_view text) {
    static const TextImage empty;
    if (text.empty()) {
        return empty;
    }
    MakeKey(style, text);
    auto found = entries.find(key);
    if (found == entries.end()) {
        const TextBitmap bitmap = rasterizer.Rasterize(style, text);
        TextImage image;
        if (bitmap.width > 0 && bitmap.height > 0) {
            image = {device.CreateTexture(bitmap.width, bitmap.height, bitmap.rgba),
                     {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}};
        }
        found = entries.emplace(key, Entry{image, frame}).first;
    }
    found->second.lastUsed = frame;
    return found->second.image;
}

void TextCache::EndFrame() {
    ++frame;
    for (auto at = entries.begin(); at != entries.end();) {
        if (frame - at->second.lastUsed > keepFrames) {
            device.DestroyTexture(at->second.image.texture);
            at = entries.erase(at);
        } else {
            ++at;
        }
    }
}

}  // namespace brindlemoor::render
