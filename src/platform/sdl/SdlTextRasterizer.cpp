#include "platform/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <stdexcept>

namespace brindlemoor::sdl {
namespace {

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
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("Cannot start the font engine: ") + TTF_GetError());
    }
    try {
        for (const auto& [name, file] : FontFiles) {
            const std::filesystem::path path = fontsFolder / file;
            if (!std::filesystem::is_regular_file(path)) {
                throw std::runtime_error("Missing font file " + path.string());
            }
            files[name] = path;
            Font({name, 32, 0});  // proves the file is a font now rather than at the first text
        }
    } catch (...) {
        for (const auto& [key, font] : fonts) {
            TTF_CloseFont(font);
        }
        TTF_Quit();
        throw;
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    for (const auto& [key, font] : fonts) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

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
    if (style.wrapWidth > 0) {
        const render::TextBitmap bitmap = Rasterize(style, text);
        return {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    }
    const std::string utf8(text);
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(Font(style), utf8.c_str(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

render::TextBitmap SdlTextRasterizer::Rasterize(const render::TextStyle& style, std::string_view text) {
    if (text.empty()) {
        return {};
    }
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        throw std::runtime_error(std::string("Cannot convert a drawn text: ") + SDL_GetError());
    }
    render::TextBitmap bitmap{rgba->w, rgba->h, {}};
    bitmap.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(bitmap.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

}  // namespace brindlemoor::sdl
