/*
 * Checks the pour rules on small lettered boards: when two liquids count as equal, how many layers
 * a bottle may pour into another, what a pour moves and when a board is finished. The later rules
 * rest on the colour comparison tested first, so a fault there tends to fail several tests at
 * once. The tests build their own boards and share no state.
 */
#include <gtest/gtest.h>

#include <array>

#include "TestBoards.h"
#include "puzzle/BoardRules.h"
#include "puzzle/PourRules.h"

namespace brindlemoor::puzzle {
namespace {

using testing::Board;
using testing::Liquid;

// The two offsets bracket the tolerance: a squared distance of 2.5e-11 still counts as equal,
// 4e-10 does not. Colour and emission must both match, and a null argument compares unequal.
TEST(ColorUnit, EqualityNeedsColourAndEmissionWithinTolerance) {
    const ColorUnit a{{0.2f, 0.4f, 0.6f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}};
    ColorUnit nearby = a;
    nearby.color.r += 5e-6f;  // squared distance 2.5e-11
    ColorUnit apart = a;
    apart.color.r += 2e-5f;  // squared distance 4e-10
    ColorUnit otherGlow = a;
    otherGlow.emission.g = 0.9f;

    EXPECT_TRUE(a.Equals(nearby));
    EXPECT_FALSE(a.Equals(apart));
    EXPECT_FALSE(a.Equals(otherGlow));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(a.GetHashCode(), ColorHash(a.color) + ColorHash(a.emission));
}

TEST(ColorUnit, IdenticalValuesHashAlike) {
    // The hash follows exact equality, where -0 and 0 are the same channel value.
    const ColorUnit a{{0.0f, 0.4f, 0.6f, 1.0f}, {0.1f, 0.0f, 0.1f, 1.0f}};
    ColorUnit negativeZeros = a;
    negativeZeros.color.r = -0.0f;
    negativeZeros.emission.g = -0.0f;
    for (const ColorUnit& same : {a, negativeZeros}) {
        EXPECT_TRUE(a.Equals(same));
        EXPECT_EQ(a.GetHashCode(), same.GetHashCode());
    }
}

TEST(PourRules, CountToDropIsTheTopRun) {
    EXPECT_EQ(BotCountToDrop(Board({""})[0]), 0);
    EXPECT_EQ(BotCountToDrop(Board({"ABB"})[0]), 2);
    EXPECT_EQ(BotCountToDrop(Board({"AAAA"})[0]), 4);
}

TEST(PourRules, CanDropWater) {
    struct Case {
        std::string_view from;
        std::string_view to;
        int layers;
    };
    // A pour moves the whole top run or nothing. ABBB needs three free layers, so CB with two free
    // gives 0 and B with three free gives 3. A bottle holding a single liquid does not pour into
    // an empty one, as that would merely swap the two; so BB gives 0 where ABB gives 2.
    const Case cases[] = {
        {"", "", 0},       {"", "A", 0},     {"ABB", "", 2},  {"BB", "", 0},     {"AAAA", "", 0},
        {"ABBB", "CB", 0}, {"ABBB", "B", 3}, {"AB", "AA", 0}, {"AB", "CCCB", 0}, {"AB", "CCB", 1},
    };
    for (const Case& c : cases) {
        ModelBoard board = Board({c.from, c.to});
        EXPECT_EQ(BotCanDropWater(board[0], board[1]), c.layers) << c.from << " -> " << c.to;
    }
}

TEST(PourRules, SameColourWithAnotherEmissionIsAnotherLiquid) {
    ModelBoard board = Board({"AB", "C"});
    // Bottle 1 now matches B by colour alone; a rule that ignored emission would answer 1 here.
    board[1][0].color = {Liquid('B').color, Liquid('C').emission};
    EXPECT_EQ(BotCanDropWater(board[0], board[1]), 0);
}

TEST(PourRules, DropWaterMovesValuesAndUndoesInReverse) {
    ModelBoard board = Board({"ABB", "B"});
    const ModelBoard before = board;
    BotDropWater(board[0], board[1], 2);
    EXPECT_EQ(FilledCount(board[0]), 1);
    EXPECT_EQ(FilledCount(board[1]), 3);
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_TRUE(board[1][layer].color.Equals(Liquid('B')));
    }
    board[1][2].color.color.r = 0.99f;  // layers own their values
    EXPECT_TRUE(board[1][1].color.Equals(Liquid('B')));
    // Restored so that the undo below is compared against unaltered layers.
    board[1][2].color = Liquid('B');

    // Two layers go back although bottle 1 has a run of three: the pour moves the count it is
    // given, not the whole run, and that makes it reversible.
    BotDropWater(board[1], board[0], 2);
    for (int b = 0; b < 2; ++b) {
        ASSERT_EQ(FilledCount(board[b]), FilledCount(before[b]));
        for (int layer = 0; layer < FilledCount(board[b]); ++layer) {
            EXPECT_TRUE(board[b][layer].color.Equals(before[b][layer].color));
        }
    }
    // Bottle 0 holds three layers again and bottle 1 has room for three, so four cannot be moved.
    EXPECT_THROW(BotDropWater(board[0], board[1], 4), std::invalid_argument);
}

TEST(PourRules, LevelCompleted) {
    EXPECT_TRUE(BotIsLevelCompleted(Board({"AAAA", "", "BBBB"})));
    EXPECT_TRUE(BotIsLevelCompleted(Board({})));
    // AAA is one liquid but leaves a layer free; a finished bottle is either empty or full.
    EXPECT_FALSE(BotIsLevelCompleted(Board({"AAAA", "AAA"})));
    ModelBoard glowing = Board({"AAAA"});
    glowing[0][3].color.emission = Liquid('B').emission;
    EXPECT_FALSE(BotIsLevelCompleted(glowing));
}

TEST(PourRules, LevelCompletedComparesLayersWithTheTolerance) {
    // Layers within the tolerance of layer 0 are one liquid, for the model's rule as for the board's.
    ModelBoard board = Board({"AAAA", ""});
    board[0][2].color.color.r += 5e-6f;
    board[0][3].color.emission.b -= 5e-6f;
    EXPECT_TRUE(BotIsLevelCompleted(board));

    std::array<core::Color, CountOfLayers> colors;
    for (int layer = 0; layer < CountOfLayers; ++layer) {
        colors[layer] = board[0][layer].color.color;
    }
    // The board's rule takes layer heights and colours without emission, so the same four colours
    // are passed with each layer at full height.
    const std::array<float, CountOfLayers> full{ColorLayerHeight, ColorLayerHeight, ColorLayerHeight,
                                                ColorLayerHeight};
    EXPECT_TRUE(IsBoardBottleCompleted(full, colors));
}

TEST(ModelBottle, ConversionFillsEmptyLayersWithClearBlack) {
    const ModelBottle bottle = ToModelBottle(testing::Glasses({"AB"})[0]);
    EXPECT_EQ(bottle[0].amount, 1);
    EXPECT_EQ(bottle[1].amount, 1);
    EXPECT_TRUE(bottle[1].color.Equals(Liquid('B')));
    for (int layer : {2, 3}) {
        EXPECT_EQ(bottle[layer].amount, 0);
        EXPECT_EQ(bottle[layer].color.color, core::Color::Clear());
        EXPECT_EQ(bottle[layer].color.emission, core::Color::Clear());
    }
}

}  // namespace
}  // namespace brindlemoor::puzzle
