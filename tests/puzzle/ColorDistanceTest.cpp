#include "puzzle/ColorDistance.h"

#include <gtest/gtest.h>

namespace brindlemoor::puzzle {
namespace {

// Pairs of the published CIEDE2000 test data (Sharma, Wu and Dalal 2005): a blue pair, a neutral
// one, hues either side of 0 degrees, a large difference, a green pair, a dark pair near black.
TEST(Ciede2000, GivesThePublishedDifferencesEitherWayRound) {
    struct Case {
        Lab first;
        Lab second;
        double expected;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Ciede2000(c.first, c.second), c.expected, 5e-5) << c.first.l << " " << c.first.a;
        EXPECT_NEAR(Ciede2000(c.second, c.first), c.expected, 5e-5) << c.first.l << " " << c.first.a;
    }
}

TEST(LabFromSrgb, PlacesWhiteBlackAndThePrimariesOfSrgb) {
    struct Case {
        core::Color color;
        Lab expected;
    };
    // Reference values of sRGB under D65.
    const Case cases[] = {
        {{1, 1, 1, 1}, {100, 0, 0}},
        {{0, 0, 0, 1}, {0, 0, 0}},
        {{1, 0, 0, 1}, {53.2408, 80.0925, 67.2032}},
        {{0, 1, 0, 1}, {87.7347, -86.1827, 83.1793}},
        {{0, 0, 1, 1}, {32.2970, 79.1875, -107.8602}},
    };
    for (const Case& c : cases) {
        const Lab lab = LabFromSrgb(c.color);
        EXPECT_NEAR(lab.l, c.expected.l, 0.01);
        EXPECT_NEAR(lab.a, c.expected.a, 0.01);
        EXPECT_NEAR(lab.b, c.expected.b, 0.01);
    }
}

// Dichromats confuse red with green (protanopia, deuteranopia) or blue with green (tritanopia), and
// see greys as everybody does.
TEST(SimulateVision, MergesTheConfusedColoursAndKeepsGreys) {
    const auto distance = [](core::Color a, core::Color b, Vision vision) {
        return Ciede2000(LabFromSrgb(SimulateVision(a, vision)), LabFromSrgb(SimulateVision(b, vision)));
    };
    const core::Color red{0.8f, 0.3f, 0.1f, 1};
    const core::Color green{0.45f, 0.5f, 0.1f, 1};
    EXPECT_GT(distance(red, green, Vision::Normal), 20);
    EXPECT_LT(distance(red, green, Vision::Protanopia), distance(red, green, Vision::Normal) / 2);
    EXPECT_LT(distance(red, green, Vision::Deuteranopia), distance(red, green, Vision::Normal) / 2);
    const core::Color blue{0.3f, 0.55f, 0.7f, 1};
    const core::Color teal{0.35f, 0.6f, 0.55f, 1};
    EXPECT_LT(distance(blue, teal, Vision::Tritanopia), distance(blue, teal, Vision::Normal) / 2);
    for (Vision vision : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        const core::Color grey = SimulateVision({0.5f, 0.5f, 0.5f, 1}, vision);
        EXPECT_NEAR(grey.r, 0.5f, 0.01f);
        EXPECT_NEAR(grey.g, 0.5f, 0.01f);
        EXPECT_NEAR(grey.b, 0.5f, 0.01f);
    }
}

}  // namespace
}  // namespace brindlemoor::puzzle
