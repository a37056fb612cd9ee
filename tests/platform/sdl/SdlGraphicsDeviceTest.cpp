/*
 * Draws quads through the graphics device of a headless host and compares single pixels of the
 * result with colours worked out by hand. The fixture's constructor creates a small texture and
 * begins a black picture, so a test can draw at once. Quad turns four corners into two triangles,
 * and Pixel reads the whole picture back on its first call, then answers from that copy. All
 * drawing must therefore come before a picture's first Pixel, and Restart must come between two
 * pictures.
 */
#include "platform/sdl/SdlGraphicsDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/sdl/SdlHost.h"

namespace brindlemoor::sdl {
namespace {

// Draws on the headless host's 1080 x 1920 image and reads the pixels back.
class SdlGraphicsDeviceTest : public ::testing::Test {
protected:
    static SdlHostSettings Headless() {
        SdlHostSettings settings;
        settings.headless = true;
        settings.fontsFolder = std::filesystem::path(BRINDLEMOOR_ASSETS_DIR) / "fonts";
        return settings;
    }

    SdlGraphicsDeviceTest() {
        // Left half red, right half blue; top row opaque, bottom row half see-through.
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool left = x < 2;
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(left ? 255 : 0), 0,
                                         static_cast<std::uint8_t>(left ? 0 : 255),
                                         static_cast<std::uint8_t>(y == 0 ? 255 : 128)});
            }
        }
        // Four pixels wide and two high, 32 bytes of RGBA in all. The loops fill it row by row
        // from the top, which is why y is the outer one.
        texture = device().CreateTexture(4, 2, rgba);
        host.BeginDraw(core::Color::Black());
    }

    render::GraphicsDevice& device() { return host.Graphics(); }

    // A quad from its corners' positions and texture coordinates, in the order given.
    void Quad(std::array<core::Vec2, 4> corners, std::array<core::Vec2, 4> uvs, render::TextureId image,
              core::Color color = core::Color::White(), std::optional<render::Rect> clip = std::nullopt) {
        std::array<render::Vertex, 4> vertices;
        for (size_t i = 0; i < 4; ++i) {
            vertices[i] = {corners[i], color, uvs[i]};
        }
        // Both triangles share the diagonal from corner 0 to corner 2, so the corners must go
        // round the quad, in either direction. A zigzag order would leave part of it uncovered.
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        device().DrawTriangles(vertices, indices, image, render::BlendMode::Alpha, clip);
    }

    // Draws the next picture from black.
    void Restart() {
        host.BeginDraw(core::Color::Black());
        // An empty vector is what makes Pixel read back again; without this, checks would still
        // see the picture before.
        pixels.clear();
    }

    // A texture of one colour, 2 x 2 pixels.
    render::TextureId Plain(std::array<std::uint8_t, 4> rgba) {
        std::vector<std::uint8_t> image;
        for (int i = 0; i < 4; ++i) {
            image.insert(image.end(), rgba.begin(), rgba.end());
        }
        return device().CreateTexture(2, 2, image);
    }

    // Leaves out alpha. The row length is fixed at the headless image's 1080, so this suits the
    // host's picture but not a target of another size: (10, 110) is found at byte (110 * 1080 +
    // 10) * 4 = 475240.
    std::array<int, 3> Pixel(int x, int y) {
        if (pixels.empty()) {
            pixels = device().ReadPixels();
        }
        const size_t at = (static_cast<size_t>(y) * 1080 + static_cast<size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }

    SdlHost host{Headless()};
    render::TextureId texture;
    std::vector<std::uint8_t> pixels;
};

// Texture corners clockwise from the image's top left, to be paired one by one with the corners
// given to Quad.
constexpr std::array<core::Vec2, 4> Uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

TEST_F(SdlGraphicsDeviceTest, UprightFlippedAndTurnedImagesLandTheRightWayRound) {
    // Upright, 100 x 50 at (0, 0); mirrored left to right at (200, 0); a quarter turn at (400, 0).
    Quad({{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}, Uv, texture);
    // Corner 0 carries u = 0 and stands at the right edge, x = 300, so the red half covers 250 to
    // 300 and the blue half 200 to 250.
    Quad({{{300, 0}, {200, 0}, {200, 50}, {300, 50}}}, Uv, texture);
    // v runs from right to left here, so the opaque row fills x from 425 to 450. That is why the
    // checks below read at x = 440.
    Quad({{{450, 0}, {450, 100}, {400, 100}, {400, 0}}}, Uv, texture);  // u runs down the screen
    EXPECT_EQ(Pixel(10, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(90, 10), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Pixel(210, 10), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Pixel(290, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(440, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(440, 90), (std::array<int, 3>{0, 0, 255}));
    EXPECT_NEAR(Pixel(10, 40)[0], 128, 2) << "the half see-through row blends over black";
}

TEST_F(SdlGraphicsDeviceTest, ColoursTintAndClipsCutTrianglesAndCopiesAlike) {
    // The clip ends at x = 50, just where the image turns from red to blue: an uncut quad would
    // show blue at (60, 110), not black.
    const render::Rect clip{0, 0, 50, 1920};
    Quad({{{0, 100}, {100, 100}, {100, 150}, {0, 150}}}, Uv, texture, {1, 1, 1, 1}, clip);
    Quad({{{0, 200}, {100, 200}, {100, 250}, {0, 250}}}, Uv, {}, {0, 1, 0, 1});
    // A gradient is no single colour: it stays triangles.
    std::array<render::Vertex, 4> gradient{
        render::Vertex{{0, 300}, {1, 0, 0, 1}, {}}, render::Vertex{{100, 300}, {1, 0, 0, 1}, {}},
        render::Vertex{{100, 350}, {0, 0, 1, 1}, {}}, render::Vertex{{0, 350}, {0, 0, 1, 1}, {}}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    device().DrawTriangles(gradient, indices, {}, render::BlendMode::Alpha, std::nullopt);

    EXPECT_EQ(Pixel(10, 110), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(60, 110), (std::array<int, 3>{0, 0, 0})) << "cut by the clip";
    EXPECT_EQ(Pixel(50, 220), (std::array<int, 3>{0, 255, 0}));
    // At y = 302 about 95 percent of the red is left, near 242, and at y = 348 the blue is about
    // as strong. The bound of 200 leaves room for rounding.
    EXPECT_GT(Pixel(50, 302)[0], 200);
    EXPECT_GT(Pixel(50, 348)[2], 200);
}

TEST_F(SdlGraphicsDeviceTest, LargePlainRectanglesFadeInTheirColourOverTheirOwnBoxWhicheverCornerComesFirst) {
    // Corners from the top left down the left side first, then from the top right.
    const std::array<core::Vec2, 4> downFirst{{{0, 0}, {0, 600}, {900, 600}, {900, 0}}};
    // Half red over black gives about (128, 0, 0). Half blue over that halves the red to 64 and
    // adds 128 of blue, so the order of the two calls matters for the check.
    Quad(downFirst, Uv, {}, {1, 0, 0, 0.5f});
    Quad(downFirst, Uv, {}, {0, 0, 1, 0.5f});  // the same box in another colour
    Quad({{{600, 700}, {600, 1600}, {0, 1600}, {0, 700}}}, Uv, {}, {0, 1, 0, 1});
    const std::array<int, 3> faded = Pixel(450, 300);
    EXPECT_NEAR(faded[0], 64, 2);
    EXPECT_EQ(faded[1], 0);
    EXPECT_NEAR(faded[2], 128, 2);
    EXPECT_EQ(Pixel(950, 300), (std::array<int, 3>{0, 0, 0})) << "beyond the box's width";
    // A box with its sides swapped, 600 by 900, would cover this point.
    EXPECT_EQ(Pixel(450, 650), (std::array<int, 3>{0, 0, 0})) << "below the box";
    EXPECT_EQ(Pixel(300, 1000), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(Pixel(650, 1000), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(SdlGraphicsDeviceTest, ImagesDrawnLargeAtAnotherSizeShowTheirPixelsOfTheMomentEveryTime) {
    const std::array<core::Vec2, 4> large{{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}};
    const render::TextureId red = Plain({255, 0, 0, 255});
    // The second 0.5 repeats a draw with the same image, size and colour, which must come out like
    // the first.
    for (float alpha : {1.0f, 0.5f, 0.5f}) {
        // Each round needs a black ground: over the full red of the first round, half red would
        // still read 255.
        Restart();
        Quad(large, Uv, red, {1, 1, 1, alpha});
        EXPECT_NEAR(Pixel(500, 500)[0], alpha * 255, 2) << alpha;
        EXPECT_EQ(Pixel(1010, 500), (std::array<int, 3>{0, 0, 0}));
    }
    // Another image in the place of one gone, at the same size.
    device().DestroyTexture(red);
    const render::TextureId green = Plain({0, 255, 0, 255});
    // Once for the first draw of the new image and once for a repeat; red in either would be left
    // over from the destroyed texture.
    for (int time = 0; time < 2; ++time) {
        Restart();
        Quad(large, Uv, green);
        EXPECT_EQ(Pixel(500, 500), (std::array<int, 3>{0, 255, 0})) << time;
    }
    // A target shows what was last drawn into it.
    const render::TextureId target = device().CreateTarget(4, 4);
    // The second round repeats the same content; the third changes it while target, size and quad
    // stay the same, so a copy kept from earlier would show red instead of blue.
    for (core::Color colour : {core::Color{1, 0, 0, 1}, core::Color{1, 0, 0, 1}, core::Color{0, 0, 1, 1}}) {
        device().SetTarget(target);
        device().Clear(colour);
        // The empty id leads drawing back to the host's picture, so that the target can be used as
        // an image.
        device().SetTarget({});
        Restart();
        Quad(large, Uv, target);
        EXPECT_EQ(Pixel(500, 500), (std::array<int, 3>{static_cast<int>(colour.r * 255), 0,
                                                       static_cast<int>(colour.b * 255)}));
    }
}

TEST_F(SdlGraphicsDeviceTest, TargetsDrawInTheirOwnPixelsAndReadBack) {
    const render::TextureId target = device().CreateTarget(8, 8);
    EXPECT_EQ(device().TextureSize(target), (core::Vec2{8, 8}));
    device().SetTarget(target);
    // Starts from zero alpha, so the alpha byte alone tells drawn pixels from untouched ones.
    device().Clear(core::Color::Clear());
    Quad({{{0, 0}, {4, 0}, {4, 8}, {0, 8}}}, Uv, {}, {1, 1, 1, 1});
    // Reads the target only because it is still set; after the next line the device is back on the
    // host's picture.
    const std::vector<std::uint8_t> drawn = device().ReadPixels();
    device().SetTarget({});
    ASSERT_EQ(drawn.size(), 8u * 8u * 4u);
    EXPECT_EQ(drawn[3], 255);                  // inside
    // Pixel (6, 4) of a row of 8, in the empty right half; the + 3 picks its alpha.
    EXPECT_EQ(drawn[(4 * 8 + 6) * 4 + 3], 0);  // beyond the quad
    device().DestroyTexture(target);
    // A destroyed id is still accepted here and reports a size of zero.
    EXPECT_EQ(device().TextureSize(target), (core::Vec2{0, 0}));
    // A 2 x 2 image needs 16 bytes, so 3 must be refused.
    EXPECT_THROW(device().CreateTexture(2, 2, std::vector<std::uint8_t>(3)), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::sdl
