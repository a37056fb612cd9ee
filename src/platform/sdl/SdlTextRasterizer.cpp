/*
 * Measures and draws text with SDL_ttf, keeping the library and its open fonts on one font thread.
 * The constructor has that thread load the fonts, Measure and Rasterize wait for its answer, and
 * RasterizeLater queues the work and hands back a future. Size and Draw get their fonts from Font,
 * which keeps each one open for later texts. The destructor queues the closing behind the work
 * already waiting.
 */
#include "platform/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <exception>
#include <memory>
#include <stdexcept>

namespace brindlemoor::sdl {
namespace {

// The names a style may ask for, each with its file in the fonts folder. Open fails unless all of
// them are there.
const std::pair<const char*, const char*> FontFiles[] = {{"Bold", "Quicksand-Bold.ttf"},
                                                         {"Medium", "Quicksand-Medium.ttf"}};

int WrappedAlign(render::LineAlign lines) {
    switch (lines) {
        case render::LineAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case render::LineAlign::Centre:
            return TTF_WRAPPED_ALIGN_CENTER;
        case render::LineAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(const std::filesystem::path& fontsFolder) {
    fontThread.Call([&] { Open(fontsFolder); });
}

SdlTextRasterizer::~SdlTextRasterizer() {
    fontThread.Post([this] { Close(); });  // after the texts queued
}

void SdlTextRasterizer::Open(const std::filesystem::path& fontsFolder) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("Cannot start the font engine: ") + TTF_GetError());
    }
    // The library has started by here and no destructor follows a failed constructor, so a failure
    // closes the fonts opened so far and the library too.
    try {
        for (const auto& [name, file] : FontFiles) {
            const std::filesystem::path path = fontsFolder / file;
            if (!std::filesystem::is_regular_file(path)) {
                throw std::runtime_error("Missing font file " + path.string());
            }
            // Font looks the name up in `files`, so the entry has to be there first.
            files[name] = path;
            Font({name, 32, 0});  // proves the file is a font now rather than at the first text
        }
    } catch (...) {
        Close();
        throw;
    }
}

void SdlTextRasterizer::Close() {
    for (const auto& [key, font] : fonts) {
        TTF_CloseFont(font);
    }
    fonts.clear();
    TTF_Quit();
}

// Fonts are cached by name and pixel size: Bold at 32 and at 48 are two entries, while styles that
// differ only in wrapping or alignment share one. Name and size are checked only when nothing is
// cached. The cache owns the result, so callers must not close it.
TTF_Font* SdlTextRasterizer::Font(const render::TextStyle& style) {
    const auto key = std::make_pair(style.font, style.pixelSize);
    auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    auto file = files.find(style.font);
    if (file == files.end()) {
        throw std::invalid_argument("No font named '" + style.font + "'");
    }
    if (style.pixelSize <= 0) {
        throw std::invalid_argument("A text needs a positive size, not " + std::to_string(style.pixelSize));
    }
    TTF_Font* font = TTF_OpenFont(file->second.c_str(), style.pixelSize);
    if (font == nullptr) {
        throw std::runtime_error("Cannot read the font file " + file->second.string() + ": " +
                                 TTF_GetError());
    }
    fonts.emplace(key, font);
    return font;
}

core::Vec2 SdlTextRasterizer::Measure(const render::TextStyle& style, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return fontThread.Call([&] { return Size(style, text); });
}

render::TextBitmap SdlTextRasterizer::Rasterize(const render::TextStyle& style, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return fontThread.Call([&] { return Draw(style, text); });
}

std::future<render::TextBitmap> SdlTextRasterizer::RasterizeLater(const render::TextStyle& style,
                                                                  std::string text) {
    // The job outlives this call, so it keeps its own copies of style and text. A promise cannot
    // be copied; the shared pointer lets the lambda be. An error goes into the future and is
    // thrown when the caller gets the result.
    auto drawn = std::make_shared<std::promise<render::TextBitmap>>();
    std::future<render::TextBitmap> result = drawn->get_future();
    fontThread.Post([this, drawn, style, text = std::move(text)] {
        try {
            drawn->set_value(text.empty() ? render::TextBitmap{} : Draw(style, text));
        } catch (...) {
            drawn->set_exception(std::current_exception());
        }
    });
    return result;
}

core::Vec2 SdlTextRasterizer::Size(const render::TextStyle& style, std::string_view text) {
    // The size of a wrapped text depends on where its lines break, so it is drawn in full just to
    // be measured, which costs as much as Rasterize.
    if (style.wrapWidth > 0) {
        const render::TextBitmap bitmap = Draw(style, text);
        return {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    }
    // SDL_ttf reads up to a terminating zero, which a string_view need not have.
    const std::string utf8(text);
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(Font(style), utf8.c_str(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

render::TextBitmap SdlTextRasterizer::Draw(const render::TextStyle& style, std::string_view text) {
    const std::string utf8(text);
    const SDL_Color white{255, 255, 255, 255};
    TTF_Font* font = Font(style);
    // The font is shared by every style of its size: set the lines' alignment for each drawing.
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.lines));
    SDL_Surface* drawn =
        style.wrapWidth > 0
            ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(style.wrapWidth))
            : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    if (drawn == nullptr) {
        throw std::runtime_error("Cannot draw the text '" + utf8 + "': " + TTF_GetError());
    }
    // Converted here rather than by SDL, whose conversions share tables with the main thread's.
    if (drawn->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_FreeSurface(drawn);
        throw std::runtime_error("A drawn text came in an unexpected pixel format");
    }
    render::TextBitmap bitmap{drawn->w, drawn->h, {}};
    bitmap.rgba.resize(static_cast<size_t>(drawn->w) * static_cast<size_t>(drawn->h) * 4);
    SDL_LockSurface(drawn);
    std::uint8_t* out = bitmap.rgba.data();
    for (int y = 0; y < drawn->h; ++y) {
        // Rows are found by the pitch, since a surface may pad them: a width of 3 uses 12 bytes
        // where the pitch may be 16. The output has no padding, so `out` simply runs on.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(drawn->pixels) +
                                                          static_cast<ptrdiff_t>(y) * drawn->pitch);
        for (int x = 0; x < drawn->w; ++x, out += 4) {
            // The shifts work on the value, whatever the machine's byte order: 0x80FFFFFF is
            // written as 255, 255, 255, 128.
            const Uint32 pixel = row[x];
            out[0] = static_cast<std::uint8_t>(pixel >> 16);
            out[1] = static_cast<std::uint8_t>(pixel >> 8);
            out[2] = static_cast<std::uint8_t>(pixel);
            out[3] = static_cast<std::uint8_t>(pixel >> 24);
        }
    }
    SDL_UnlockSurface(drawn);
    SDL_FreeSurface(drawn);
    return bitmap;
}

}  // namespace brindlemoor::sdl
