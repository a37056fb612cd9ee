#pragma once

#include "platform/render/TextRasterizer.h"

namespace brindlemoor::host {

// Text without a font: every character is a cell half as wide as the size and as high, filled in
// white. Enough for tests of layout and caching.
class NullTextRasterizer : public render::TextRasterizer {
public:
    render::TextBitmap Rasterize(const render::TextStyle& style, std::string_view text) override;
    core::Vec2 Measure(const render::TextStyle& style, std::string_view text) override;

    int RasterizeCalls() const { return rasterizeCalls; }

private:
    int rasterizeCalls = 0;
};

}  // namespace brindlemoor::host
