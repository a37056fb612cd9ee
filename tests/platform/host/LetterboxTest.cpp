#include "platform/host/Letterbox.h"

#include <gtest/gtest.h>

namespace brindlemoor::host {
namespace {

TEST(Letterbox, FitsThePortraitScreenIntoAnyWindowWithBars) {
    struct Case {
        core::Vec2 window;
        float scale;
        core::Vec2 offset;
    };
    const Case cases[] = {
        {{1080, 1920}, 1, {0, 0}},              // the phone's own size
        {{540, 960}, 0.5f, {0, 0}},             // half of it
        {{1920, 1080}, 0.5625f, {656.25f, 0}},  // a landscape desktop: bars left and right
        {{1080, 2400}, 1, {0, 240}},            // a taller phone: bars above and below
    };
    for (const Case& c : cases) {
        const Letterbox box({1080, 1920}, c.window);
        EXPECT_FLOAT_EQ(box.Scale(), c.scale);
        EXPECT_FLOAT_EQ(box.Offset().x, c.offset.x);
        EXPECT_FLOAT_EQ(box.Offset().y, c.offset.y);
        const core::Vec2 corner = box.LogicalToWindow({1080, 1920});
        EXPECT_EQ(box.WindowToLogical(corner), (core::Vec2{1080, 1920}));
        EXPECT_EQ(box.WindowToLogical(c.offset), (core::Vec2{0, 0}));
    }
    const Letterbox wide({1080, 1920}, {1920, 1080});
    EXPECT_LT(wide.WindowToLogical({10, 500}).x, 0) << "a point in a bar lies outside the screen";
}

TEST(Letterbox, AMinimisedWindowKeepsFiniteConversions) {
    const Letterbox box({1080, 1920}, {0, 0});
    EXPECT_TRUE(std::isfinite(box.WindowToLogical({0, 0}).x));
    EXPECT_THROW(Letterbox({0, 1920}, {100, 100}), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::host
