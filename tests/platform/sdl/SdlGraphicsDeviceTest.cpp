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
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        device().DrawTriangles(vertices, indices, image, render::BlendMode::Alpha, clip);
    }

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

constexpr std::array<core::Vec2, 4> Uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

TEST_F(SdlGraphicsDeviceTest, UprightFlippedAndTurnedImagesLandTheRightWayRound) {
    // Upright, 100 x 50 at (0, 0); mirrored left to right at (200, 0); a quarter turn at (400, 0).
    Quad({{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}, Uv, texture);
    Quad({{{300, 0}, {200, 0}, {200, 50}, {300, 50}}}, Uv, texture);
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
    EXPECT_GT(Pixel(50, 302)[0], 200);
    EXPECT_GT(Pixel(50, 348)[2], 200);
}

TEST_F(SdlGraphicsDeviceTest, TargetsDrawInTheirOwnPixelsAndReadBack) {
    const render::TextureId target = device().CreateTarget(8, 8);
    EXPECT_EQ(device().TextureSize(target), (core::Vec2{8, 8}));
    device().SetTarget(target);
    device().Clear(core::Color::Clear());
    Quad({{{0, 0}, {4, 0}, {4, 8}, {0, 8}}}, Uv, {}, {1, 1, 1, 1});
    const std::vector<std::uint8_t> drawn = device().ReadPixels();
    device().SetTarget({});
    ASSERT_EQ(drawn.size(), 8u * 8u * 4u);
    EXPECT_EQ(drawn[3], 255);                  // inside
    EXPECT_EQ(drawn[(4 * 8 + 6) * 4 + 3], 0);  // beyond the quad
    device().DestroyTexture(target);
    EXPECT_EQ(device().TextureSize(target), (core::Vec2{0, 0}));
    EXPECT_THROW(device().CreateTexture(2, 2, std::vector<std::uint8_t>(3)), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::sdl
