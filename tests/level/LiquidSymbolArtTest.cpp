#include "level/LiquidSymbolArt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/ShapeRaster.h"

namespace brindlemoor::level {
namespace {

struct SymbolImage {
    int pixels = 0;
    std::vector<bool> ink;          // opaque pixels of the ink's own lightness
    std::vector<bool> transparent;  // nothing drawn to speak of
};

SymbolImage Draw(int symbol, SymbolInk ink, int pixels) {
    const render::SpriteArt art = SymbolArt(symbol, ink, static_cast<float>(pixels));
    const render::ShapePixels image = render::RasterizeShapes(art.size, art.shapes);
    SymbolImage drawn{pixels, {}, {}};
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const bool light = image.rgba[i] > 128;
        drawn.ink.push_back(image.rgba[i + 3] > 200 && light == (ink == SymbolInk::Light));
        drawn.transparent.push_back(image.rgba[i + 3] < 100);
    }
    return drawn;
}

// At the smallest size they are drawn at, any two symbols differ in a good share of their ink.
TEST(LiquidSymbolArt, EveryTwoSymbolsDifferAtTheSmallestSize) {
    const int pixels = SymbolSpritePixels[0];
    std::vector<SymbolImage> images;
    for (int symbol = 0; symbol < SymbolCount; ++symbol) {
        images.push_back(Draw(symbol, SymbolInk::Light, pixels));
    }
    for (int a = 0; a < SymbolCount; ++a) {
        for (int b = a + 1; b < SymbolCount; ++b) {
            int differing = 0;
            int inked = 0;
            for (size_t i = 0; i < images[a].ink.size(); ++i) {
                differing += images[a].ink[i] != images[b].ink[i] ? 1 : 0;
                inked += images[a].ink[i] || images[b].ink[i] ? 1 : 0;
            }
            EXPECT_GT(differing, inked / 8) << "symbols " << a << " and " << b << " look alike";
        }
    }
}

// The ink never meets the liquid directly: a halo of the other lightness runs round all of it, and
// inside the ink no halo shows through between the pieces a symbol is made of.
TEST(LiquidSymbolArt, TheInkIsRingedByItsHaloAtEverySize) {
    for (int pixels : SymbolSpritePixels) {
        for (SymbolInk ink : {SymbolInk::Dark, SymbolInk::Light}) {
            for (int symbol = 0; symbol < SymbolCount; ++symbol) {
                const SymbolImage image = Draw(symbol, ink, pixels);
                int inked = 0;
                for (int y = 1; y + 1 < pixels; ++y) {
                    for (int x = 1; x + 1 < pixels; ++x) {
                        const auto at = [&](int px, int py) { return static_cast<size_t>(py * pixels + px); };
                        if (!image.ink[at(x, y)]) {
                            continue;
                        }
                        ++inked;
                        for (size_t next : {at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)}) {
                            ASSERT_FALSE(image.transparent[next])
                                << "symbol " << symbol << " at " << pixels << " px: ink beside the liquid at "
                                << x << ", " << y;
                        }
                    }
                }
                EXPECT_GT(inked, pixels * pixels / 12) << "symbol " << symbol << " at " << pixels << " px";
            }
        }
    }
}

TEST(LiquidSymbolArt, LightLiquidsTakeDarkInkAndDarkOnesLight) {
    struct Case {
        core::Color liquid;
        SymbolInk expected;
    };
    // Entries of the game's palette: yellow, white, orange, sky blue; navy, charcoal, indigo, wine.
    const Case cases[] = {
        {{0.9412f, 0.8941f, 0.2588f, 1}, SymbolInk::Dark}, {{0.949f, 0.949f, 0.949f, 1}, SymbolInk::Dark},
        {{0.902f, 0.6235f, 0, 1}, SymbolInk::Dark},        {{0.3373f, 0.7059f, 0.9137f, 1}, SymbolInk::Dark},
        {{0, 0.4471f, 0.698f, 1}, SymbolInk::Light},       {{0.2f, 0.2f, 0.2f, 1}, SymbolInk::Light},
        {{0.2f, 0.1333f, 0.5333f, 1}, SymbolInk::Light},   {{0.5333f, 0.1333f, 0.3333f, 1}, SymbolInk::Light},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InkFor(c.liquid), c.expected) << c.liquid.r << " " << c.liquid.g << " " << c.liquid.b;
    }
}

TEST(LiquidSymbolArt, EachSymbolHasASpriteOfEachInkAndSize) {
    EXPECT_EQ(SymbolSprite(7, SymbolInk::Dark, 48), "symbol_7_dark_48");
    EXPECT_THROW(SymbolArt(SymbolCount, SymbolInk::Dark, 24), std::out_of_range);
}

}  // namespace
}  // namespace brindlemoor::level
