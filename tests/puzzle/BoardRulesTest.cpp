/*
 * Checks two rules that read a bottle as parallel lists with one entry per layer: when it counts
 * as completed, and which layers a snapshot of it keeps.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "puzzle/BoardRules.h"

namespace brindlemoor::puzzle {
namespace {

constexpr core::Color Red{1, 0, 0, 1};
constexpr core::Color Blue{0, 0, 1, 1};
constexpr core::Color GlowA{1, 1, 0, 1};
constexpr core::Color GlowB{0, 1, 1, 1};

TEST(BoardRules, BottleCompletion) {
    struct Case {
        std::vector<float> fullness;
        std::vector<core::Color> colors;
        bool completed;
    };
    // Four empty layers count as completed whatever their colours. Otherwise all four must have
    // fullness 2 and one colour, so a last layer of 1.5 fails. Three entries in either list fail
    // too, even when all are empty.
    const Case cases[] = {
        {{0, 0, 0, 0}, {Red, Blue, Red, Blue}, true},   {{2, 2, 2, 2}, {Red, Red, Red, Red}, true},
        {{2, 2, 2, 1.5f}, {Red, Red, Red, Red}, false}, {{2, 2, 2, 2}, {Red, Red, Blue, Red}, false},
        {{2, 2, 2, 0}, {Red, Red, Red, Red}, false},    {{2, 2, 2}, {Red, Red, Red}, false},
        {{2, 2, 2, 2}, {Red, Red, Red}, false},         {{0, 0, 0}, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBoardBottleCompleted(c.fullness, c.colors), c.completed);
    }
}

TEST(BoardRules, SnapshotStopsAtTheFirstEmptyLayer) {
    // The full fourth layer lies above an empty third, so it must be dropped and two layers
    // remain.
    const std::array<float, 4> fullness{2, 2, 0, 2};
    const std::array<core::Color, 4> colors{Red, Blue, Red, Red};
    const std::array<core::Color, 4> emissions{GlowA, GlowB, GlowA, GlowA};
    const GlassDataUnit glass = SnapshotBoardBottle({1, 2, 3}, fullness, colors, emissions);
    EXPECT_EQ(glass.position, (core::Vec3{1, 2, 3}));
    ASSERT_EQ(glass.colors.size(), 2u);
    EXPECT_TRUE(glass.colors[1].Equals(ColorUnit{Blue, GlowB}));
}

}  // namespace
}  // namespace brindlemoor::puzzle
