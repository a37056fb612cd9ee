#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace brindlemoor::tween {
namespace {

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < EaseCount; ++i) {
        const EaseFunction curve = EaseTable()[i];
        EXPECT_EQ(curve(0.0), 0.0) << "ease " << i;
        EXPECT_EQ(curve(1.0), 1.0) << "ease " << i;
        EXPECT_EQ(curve(-0.5), 0.0) << "ease " << i;
        EXPECT_EQ(curve(1.5), 1.0) << "ease " << i;
    }
}

TEST(Ease, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InSine, 0.5, 0.29289321881345254},
        {Ease::OutSine, 0.5, 0.70710678118654757},
        {Ease::InOutSine, 0.5, 0.5},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::InBack, 0.5, 2.70158 * 0.125 - 1.70158 * 0.25},  // dips below 0 first
        {Ease::OutBack, 0.5, 1 - 2.70158 * 0.125 + 1.70158 * 0.25},
        {Ease::InOutBack, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-12)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2), 0.0);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8), 1.0);
}

}  // namespace
}  // namespace brindlemoor::tween
