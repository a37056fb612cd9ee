#include <gtest/gtest.h>

#include "platform/render/CameraView.h"

namespace brindlemoor::render {
namespace {

void ExpectNear(core::Vec2 actual, core::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(CameraView, ConvertsBetweenWorldScreenAndViewport) {
    // Centred on (2, -1), 5 units of half height on 1080 x 1920: 192 pixels a unit.
    const CameraView view({2, -1}, 5, {1080, 1920});
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 192);
    struct Case {
        core::Vec3 world;
        core::Vec2 screen;
        core::Vec2 viewport;
    };
    const Case cases[] = {
        {{2, -1, 0}, {540, 960}, {0.5f, 0.5f}},          // the centre
        {{2, 4, 0}, {540, 0}, {0.5f, 1}},                // top edge: y grows up in the world
        {{2 - 540.0f / 192, -6, 0}, {0, 1920}, {0, 0}},  // bottom-left corner
        {{3, -1.5f, 0}, {540 + 192, 960 + 96}, {732.0f / 1080, 1 - 1056.0f / 1920}},
    };
    for (const Case& c : cases) {
        ExpectNear(view.WorldToScreen(c.world), c.screen);
        ExpectNear(view.WorldToViewport(c.world), c.viewport);
        const core::Vec3 back = view.ScreenToWorld(c.screen, 7);
        ExpectNear({back.x, back.y}, {c.world.x, c.world.y});
        EXPECT_EQ(back.z, 7) << "z passes through";
        const core::Vec3 fromViewport = view.ViewportToWorld(c.viewport);
        ExpectNear({fromViewport.x, fromViewport.y}, {c.world.x, c.world.y});
        ExpectNear(view.ViewportToScreen(c.viewport), c.screen);
    }
}

TEST(CameraView, RefusesAnEmptyView) {
    EXPECT_THROW(CameraView({0, 0}, 0, {1080, 1920}), std::invalid_argument);
    EXPECT_THROW(CameraView({0, 0}, 5, {0, 1920}), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::render
