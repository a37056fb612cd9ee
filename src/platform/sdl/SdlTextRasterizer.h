#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace brindlemoor::sdl {

// Text through SDL2_ttf from the game's font files: "Bold" is Quicksand-Bold.ttf and "Medium" is
// Quicksand-Medium.ttf in the fonts folder. Each size of a font is opened once and kept.
class SdlTextRasterizer : public render::TextRasterizer {
public:
    // Throws std::runtime_error naming the file when a font is missing or cannot be read, so a
    // broken installation fails at start rather than at the first text.
    explicit SdlTextRasterizer(const std::filesystem::path& fontsFolder);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    render::TextBitmap Rasterize(const render::TextStyle& style, std::string_view text) override;
    core::Vec2 Measure(const render::TextStyle& style, std::string_view text) override;

private:
    TTF_Font* Font(const render::TextStyle& style);

    std::map<std::string, std::filesystem::path> files;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
};

}  // namespace brindlemoor::sdl
