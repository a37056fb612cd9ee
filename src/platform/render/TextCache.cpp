#include "platform/render/TextCache.h"

#include <chrono>
#include <exception>
#include <string>
#include <utility>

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

TextCache::Entry& TextCache::Keep(const TextBitmap& bitmap) {
    TextImage image;
    if (bitmap.width > 0 && bitmap.height > 0) {
        image = {device.CreateTexture(bitmap.width, bitmap.height, bitmap.rgba),
                 {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}};
    }
    return entries.insert_or_assign(key, Entry{image, frame, true}).first->second;
}

const TextImage& TextCache::Get(const TextStyle& style, std::string_view text) {
    static const TextImage empty;
    if (text.empty()) {
        return empty;
    }
    MakeKey(style, text);
    auto found = entries.find(key);
    if (found != entries.end()) {
        found->second.lastUsed = frame;
        found->second.used = true;
        return found->second.image;
    }
    auto prepared = preparing.find(key);
    if (prepared == preparing.end()) {
        return Keep(rasterizer.Rasterize(style, text)).image;
    }
    std::future<TextBitmap> drawn = std::move(prepared->second);
    preparing.erase(prepared);
    return Keep(drawn.get()).image;  // waits for it; throws as Rasterize would
}

void TextCache::Prepare(const TextStyle& style, std::string_view text) {
    if (text.empty()) {
        return;
    }
    MakeKey(style, text);
    if (!entries.contains(key) && !preparing.contains(key)) {
        preparing.emplace(key, rasterizer.RasterizeLater(style, std::string(text)));
    }
}

int TextCache::UploadPrepared(int limit) {
    int uploaded = 0;
    for (auto at = preparing.begin(); at != preparing.end() && uploaded < limit;) {
        if (at->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++at;
            continue;
        }
        key = at->first;
        std::future<TextBitmap> drawn = std::move(at->second);
        at = preparing.erase(at);
        try {
            Keep(drawn.get()).used = false;
            ++uploaded;
        } catch (const std::exception&) {
            // Left to the text's first Get, which draws it again and throws where the caller sees it.
        }
    }
    return uploaded;
}

void TextCache::EndFrame() {
    ++frame;
    for (auto at = entries.begin(); at != entries.end();) {
        if (at->second.used && frame - at->second.lastUsed > keepFrames) {
            device.DestroyTexture(at->second.image.texture);
            at = entries.erase(at);
        } else {
            ++at;
        }
    }
}

}  // namespace brindlemoor::render
