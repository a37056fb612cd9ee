#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/render/TextRasterizer.h"
#include "platform/sdl/FontThread.h"

typedef struct _TTF_Font TTF_Font;

namespace brindlemoor::sdl {

// Text through SDL2_ttf from the game's font files: "Bold" is Quicksand-Bold.ttf and "Medium" is
// Quicksand-Medium.ttf in the fonts folder. Each size of a font is opened once and kept. Every
// SDL2_ttf call runs on its font thread: RasterizeLater draws there while the main thread goes on,
// Rasterize and Measure wait for it there, ahead of the texts queued for later.
class SdlTextRasterizer : public render::TextRasterizer {
public:
    // Throws std::runtime_error naming the file when a font is missing or cannot be read, so a
    // broken installation fails at start rather than at the first text.
    explicit SdlTextRasterizer(const std::filesystem::path& fontsFolder);
    ~SdlTextRasterizer() override;  // draws the texts queued, then closes the fonts
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    render::TextBitmap Rasterize(const render::TextStyle& style, std::string_view text) override;
    core::Vec2 Measure(const render::TextStyle& style, std::string_view text) override;
    std::future<render::TextBitmap> RasterizeLater(const render::TextStyle& style, std::string text) override;

private:
    // These run on the font thread only.
    void Open(const std::filesystem::path& fontsFolder);
    void Close();
    TTF_Font* Font(const render::TextStyle& style);
    render::TextBitmap Draw(const render::TextStyle& style, std::string_view text);
    core::Vec2 Size(const render::TextStyle& style, std::string_view text);

    std::map<std::string, std::filesystem::path> files;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    FontThread fontThread;  // last: it stops, its work done, before the fonts' records go
};

}  // namespace brindlemoor::sdl
