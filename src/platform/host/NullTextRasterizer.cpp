#include "platform/host/NullTextRasterizer.h"

namespace brindlemoor::host {

core::Vec2 NullTextRasterizer::Measure(const render::TextStyle& style, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return {static_cast<float>(text.size()) * static_cast<float>(style.pixelSize) / 2,
            static_cast<float>(style.pixelSize)};
}

render::TextBitmap NullTextRasterizer::Rasterize(const render::TextStyle& style, std::string_view text) {
    ++rasterizeCalls;
    const core::Vec2 size = Measure(style, text);
    render::TextBitmap bitmap{static_cast<int>(size.x), static_cast<int>(size.y), {}};
    bitmap.rgba.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4, 255);
    return bitmap;
}

}  // namespace brindlemoor::host
