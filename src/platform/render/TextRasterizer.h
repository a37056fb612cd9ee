#pragma once

#include <cstdint>
#include <exception>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace brindlemoor::render {

// Where the lines of a wrapped text sit in its block.
enum class LineAlign { Left, Centre, Right };

// How a text is set: one of the game's fonts by name ("Bold", "Medium"), its size in pixels and,
// when above 0, the width in pixels at which lines wrap, and how the wrapped lines line up.
struct TextStyle {
    std::string font = "Bold";
    int pixelSize = 48;
    int wrapWidth = 0;
    LineAlign lines = LineAlign::Left;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A text drawn in white on transparency (straight RGBA, top row first); tint it by vertex colour.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Turns text into pixels. The host's backend implements it (SDL2_ttf on desktop). Main thread only;
// the futures of RasterizeLater may be waited on anywhere.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // UTF-8 text; an empty text gives an empty bitmap. Throws std::invalid_argument for an unknown font.
    virtual TextBitmap Rasterize(const TextStyle& style, std::string_view text) = 0;
    // The size in pixels that Rasterize would give, without drawing.
    virtual core::Vec2 Measure(const TextStyle& style, std::string_view text) = 0;
    // What Rasterize gives (or throws), drawn away from the calling thread where the backend can;
    // here, at once.
    virtual std::future<TextBitmap> RasterizeLater(const TextStyle& style, std::string text) {
        std::promise<TextBitmap> drawn;
        try {
            drawn.set_value(Rasterize(style, text));
        } catch (...) {
            drawn.set_exception(std::current_exception());
        }
        return drawn.get_future();
    }
};

}  // namespace brindlemoor::render
