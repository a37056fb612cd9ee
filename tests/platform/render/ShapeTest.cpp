#include "platform/render/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <future>
#include <stdexcept>
#include <string>

#include "platform/host/NullGraphicsDevice.h"
#include "platform/host/NullTextRasterizer.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextCache.h"

namespace brindlemoor::render {
namespace {

TEST(Shape, PathsKeepTheirPointCountAsTheyGrowAndStayOnTheShape) {
    for (ShapeKind kind : {ShapeKind::RoundedRect, ShapeKind::Ellipse}) {
        Shape shape;
        shape.kind = kind;
        shape.centre = {100, 50};
        shape.size = {160, 80};
        shape.cornerRadius = 20;
        const auto body = ShapePath(shape, 0);
        const auto grown = ShapePath(shape, 10);
        ASSERT_EQ(body.size(), grown.size());
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (core::Vec2 point : grown) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
        EXPECT_NEAR(left, 10, 0.5f);
        EXPECT_NEAR(right, 190, 0.5f);
        EXPECT_NEAR(top, 0, 0.5f);
        EXPECT_NEAR(bottom, 100, 0.5f);
    }
}

TEST(Shape, TessellationFadesItsEdgesAndAddsShadowAndOutline) {
    Shape plain;
    plain.size = {40, 20};
    plain.fillTop = {1, 0, 0, 1};
    plain.fillBottom = {0, 0, 1, 1};
    const Geometry fill = Tessellate(plain);
    ASSERT_FALSE(fill.indices.empty());
    EXPECT_EQ(fill.indices.size() % 3, 0u);
    int faded = 0;
    for (const Vertex& vertex : fill.vertices) {
        faded += vertex.color.a == 0 ? 1 : 0;
        EXPECT_NEAR(vertex.color.r, std::clamp((10 - vertex.position.y) / 20, 0.0f, 1.0f), 1e-4f)
            << "top red, bottom blue";
    }
    EXPECT_GT(faded, 0) << "the soft edge ends transparent";

    Shape decorated = plain;
    decorated.outlineWidth = 3;
    decorated.shadowBlur = 6;
    EXPECT_GT(Tessellate(decorated).indices.size(), fill.indices.size());
}

TEST(RasterizeShapes, FillsTheBodyWithoutSeamsAndFadesOnlyItsEdge) {
    for (ShapeKind kind : {ShapeKind::RoundedRect, ShapeKind::Ellipse}) {
        Shape shape;
        shape.kind = kind;
        shape.centre = {50, 40};
        shape.size = {80, 60};
        shape.cornerRadius = 16;
        shape.fillTop = {1, 0, 0, 1};
        shape.fillBottom = {0, 0, 1, 1};
        const ShapePixels image = RasterizeShapes({100, 80}, std::span(&shape, 1));
        ASSERT_EQ(image.width, 100);
        ASSERT_EQ(image.height, 80);
        const auto at = [&](int x, int y) { return image.rgba.data() + (y * 100 + x) * 4; };
        // Inside an ellipse of three quarters the body's size, every pixel is fully covered: the
        // triangles that make the body meet without gaps.
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 100; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - 50) / 30;
                const float dy = (static_cast<float>(y) + 0.5f - 40) / 22.5f;
                if (dx * dx + dy * dy < 1) {
                    ASSERT_EQ(at(x, y)[3], 255) << "a gap at " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(at(2, 2)[3], 0) << "outside stays transparent";
        EXPECT_GT(at(50, 14)[0], 200) << "red at the top";
        EXPECT_GT(at(50, 66)[2], 200) << "blue at the bottom";
        EXPECT_GE(at(50, 10)[0], 250) << "a faded edge keeps its colour, only its alpha falls";
        EXPECT_LT(at(50, 10)[3], 255);
    }
}

// A concave polygon (an arrow's notch) in either winding: drawn inside its corners only, and its
// path grown outwards by the same distance from every side.
TEST(RasterizeShapes, APolygonFillsItsCornersAndLeavesItsNotchClear) {
    const std::vector<core::Vec2> arrow{{0, -0.5f}, {0.5f, 0.5f}, {0, 0.1f}, {-0.5f, 0.5f}};
    for (bool reversed : {false, true}) {
        Shape shape;
        shape.kind = ShapeKind::Polygon;
        shape.centre = {40, 40};
        shape.size = {60, 60};
        shape.points = arrow;
        if (reversed) {
            std::reverse(shape.points.begin(), shape.points.end());
        }
        const ShapePixels image = RasterizeShapes({80, 80}, std::span(&shape, 1));
        const auto alpha = [&](int x, int y) {
            return image.rgba[static_cast<size_t>((y * 80 + x) * 4 + 3)];
        };
        EXPECT_EQ(alpha(40, 30), 255) << "the arrow's body";
        EXPECT_EQ(alpha(60, 60), 255) << "a barb";
        EXPECT_EQ(alpha(40, 62), 0) << "the notch between the barbs";
        EXPECT_EQ(alpha(20, 20), 0) << "beside the tip";

        const auto grown = ShapePath(shape, 4);
        ASSERT_EQ(grown.size(), ShapePath(shape, 0).size());
        // The bottom-left barb's corner (10, 70) moves out and down, away from the body.
        const auto lowest = std::max_element(grown.begin(), grown.end(),
                                             [](core::Vec2 a, core::Vec2 b) { return a.y < b.y; });
        EXPECT_GT(lowest->y, 70);
    }
}

TEST(ShapeCache, DrawsEachImageOnceAndGivesTheTexturesBack) {
    host::NullGraphicsDevice device;
    {
        ShapeCache cache(device);
        Shape shape;
        shape.shadowBlur = 8;
        core::Vec2 size;
        const TextureId first = cache.Get(shape, &size);
        EXPECT_EQ(cache.Get(shape), first);
        EXPECT_EQ(size, (core::Vec2{64 + 2 * 10, 64 + 2 * 10})) << "room for the shadow and the soft edge";
        shape.fillTop = {0, 1, 0, 1};
        EXPECT_NE(cache.Get(shape), first);
        EXPECT_EQ(device.TextureCount(), 2);

        SpriteLibrary sprites(cache);
        sprites.Register("dot", {{16, 16}, {shape}, 100});
        const SpriteImage* dot = sprites.Find("dot");
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->WorldSize(), (core::Vec2{0.16f, 0.16f}));
        EXPECT_EQ(sprites.Find("dot"), dot);
        EXPECT_EQ(cache.Count(), 3);
    }
    EXPECT_EQ(device.TextureCount(), 0);
}

TEST(TextCache, KeepsATextWhileItIsUsedAndGivesItBackWhenNot) {
    host::NullGraphicsDevice device;
    host::NullTextRasterizer rasterizer;
    TextCache cache(device, rasterizer, 2);
    const TextStyle style{"Bold", 40, 0};
    const TextImage& hello = cache.Get(style, "Hello");
    EXPECT_EQ(hello.size, (core::Vec2{100, 40}));
    const TextureId texture = hello.texture;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(cache.Get(style, "Hello").texture, texture);
        cache.EndFrame();
    }
    EXPECT_EQ(rasterizer.RasterizeCalls(), 1);
    EXPECT_NE(cache.Get({"Bold", 41, 0}, "Hello").texture, texture) << "another size is another text";
    EXPECT_TRUE(cache.Get(style, "").texture.IsNull());

    for (int frame = 0; frame < 4; ++frame) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(device.TextureCount(), 0);
}

// Texts asked for later are drawn when the test says so, as a font thread would in its own time.
class LaterTextRasterizer : public host::NullTextRasterizer {
public:
    std::future<TextBitmap> RasterizeLater(const TextStyle& style, std::string text) override {
        later.push_back({style, std::move(text), {}});
        return later.back().drawn.get_future();
    }
    void DrawLater(size_t index) {
        later[index].drawn.set_value(Rasterize(later[index].style, later[index].text));
    }
    void FailLater(size_t index) {
        later[index].drawn.set_exception(std::make_exception_ptr(std::invalid_argument("no such font")));
    }
    size_t Asked() const { return later.size(); }

private:
    struct Later {
        TextStyle style;
        std::string text;
        std::promise<TextBitmap> drawn;
    };
    std::deque<Later> later;
};

TEST(TextCache, PreparedTextsAreUploadedAFewAtATimeOnceDrawnAndTakenByTheirFirstGet) {
    host::NullGraphicsDevice device;
    LaterTextRasterizer rasterizer;
    TextCache cache(device, rasterizer, 2);
    const TextStyle style{"Bold", 40, 0};
    for (const char* text : {"Play", "Home", "Undo", "Play", ""}) {
        cache.Prepare(style, text);
    }
    ASSERT_EQ(rasterizer.Asked(), 3u) << "a text under way or empty is not asked for again";
    EXPECT_TRUE(cache.IsPreparing());
    EXPECT_EQ(cache.UploadPrepared(8), 0) << "nothing is drawn yet";

    rasterizer.DrawLater(0);
    rasterizer.DrawLater(2);
    EXPECT_EQ(cache.UploadPrepared(1), 1);
    EXPECT_EQ(cache.UploadPrepared(8), 1);
    EXPECT_EQ(device.TextureCount(), 2);
    EXPECT_TRUE(cache.IsPreparing()) << "Home is still being drawn";

    // Unused for longer than the cache keeps texts, the prepared ones wait for their first use.
    for (int frame = 0; frame < 5; ++frame) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.Get(style, "Play").size, (core::Vec2{80, 40}));
    rasterizer.DrawLater(1);
    EXPECT_EQ(cache.Get(style, "Home").size, (core::Vec2{80, 40})) << "taken from its preparation";
    EXPECT_FALSE(cache.IsPreparing());
    EXPECT_EQ(rasterizer.RasterizeCalls(), 3) << "each text drawn once, all by their preparation";
    cache.Prepare(style, "Play");
    EXPECT_EQ(rasterizer.Asked(), 3u) << "a kept text is not prepared again";

    // Once used they age as the others do; Undo was never asked for.
    for (int frame = 0; frame < 4; ++frame) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(device.TextureCount(), 1);
}

TEST(TextCache, APreparationThatFailedIsDrawnAgainByTheFirstGetAndThrowsThere) {
    host::NullGraphicsDevice device;
    LaterTextRasterizer rasterizer;
    TextCache cache(device, rasterizer);
    cache.Prepare({"Bold", 40, 0}, "Play");
    cache.Prepare({"Bold", 40, 0}, "Home");
    rasterizer.FailLater(0);
    EXPECT_EQ(cache.UploadPrepared(8), 0);
    EXPECT_EQ(cache.Get({"Bold", 40, 0}, "Play").size, (core::Vec2{80, 40})) << "drawn at once instead";
    rasterizer.FailLater(1);
    EXPECT_THROW(cache.Get({"Bold", 40, 0}, "Home"), std::invalid_argument) << "waited for, failed as it did";
    EXPECT_FALSE(cache.IsPreparing());
}

}  // namespace
}  // namespace brindlemoor::render
