/*
 * Checks the making of a level from a seed: placing the bottles, drawing the colours, spreading
 * the layers, and repeating the spread until a path finder reports a solution. Some tests pass
 * their own path finder to count the searches or refuse layouts; others use the real Solver,
 * shared between levels. Finished levels are compared as text with stored ones, and their
 * solutions are replayed with the pour rules. Together they hold the output fixed, so that a seed
 * keeps naming the same level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "ReferenceSolver.h"
#include "TestBoards.h"
#include "puzzle/GameLevel.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/PourRules.h"
#include "puzzle/Solver.h"

namespace brindlemoor::puzzle {
namespace {

// Counts bottles per row by starting a new row whenever y changes from the bottle before. It
// compares floats exactly, so it relies on a row's bottles being listed together with an identical
// y.
std::vector<int> RowSizes(const std::vector<core::Vec3>& positions) {
    std::vector<int> rows;
    for (std::size_t b = 0; b < positions.size(); ++b) {
        if (b == 0 || positions[b].y != positions[b - 1].y) {
            rows.push_back(0);
        }
        ++rows.back();
    }
    return rows;
}

// Each row is centred on x = 0, so a lone last bottle stands at 0. Rows are 14.18 apart, and the
// height is set by the mean over bottles, not over rows: for three bottles (1.60167 + 1.60167 -
// 12.57833) / 3 is -3.125, and the five heights below average -3.125 too.
TEST(GeneratePosition, RowsCentredAndShiftedByTheMeanOfBottles) {
    const std::vector<core::Vec3> three = GeneratePosition(3, DefaultGlassSize);
    const std::vector<core::Vec3> expectedThree{
        {-5.04f, 1.60167f, 0}, {5.04f, 1.60167f, 0}, {0, -12.57833f, 0}};
    const std::vector<core::Vec3> five = GeneratePosition(5, DefaultGlassSize);
    const std::vector<core::Vec3> expectedFive{
        {-5.04f, 8.219f, 0}, {5.04f, 8.219f, 0}, {-5.04f, -5.961f, 0}, {5.04f, -5.961f, 0}, {0, -20.141f, 0}};
    for (const auto& [actual, expected] : {std::pair{three, expectedThree}, std::pair{five, expectedFive}}) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t b = 0; b < actual.size(); ++b) {
            EXPECT_NEAR(actual[b].x, expected[b].x, 1e-4f) << b;
            EXPECT_NEAR(actual[b].y, expected[b].y, 1e-4f) << b;
            EXPECT_EQ(actual[b].z, 0.0f);
        }
    }
    // Full rows come first and the last row takes what remains: 14 bottles give three rows of 4
    // and one of 2.
    EXPECT_EQ(RowSizes(GeneratePosition(7, DefaultGlassSize)), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(RowSizes(GeneratePosition(14, DefaultGlassSize)), (std::vector<int>{4, 4, 4, 2}));
    EXPECT_EQ(RowSizes(GeneratePosition(17, DefaultGlassSize)), (std::vector<int>{5, 5, 5, 2}));
}

TEST(GenerateColorsData, DistinctEntriesAndReportedCount) {
    // Two entries is the smallest palette allowed. It forces a count of 2 and the use of both
    // entries, so a repeated colour would show for any seed.
    const std::vector<ColorUnit> palette = testing::TestPalette(2);
    for (std::int32_t seed : {1, 2, 3, -50}) {
        Random random(seed);
        int reported = 0;
        const std::vector<ColorDataUnit> colors =
            GenerateColorsData(random, palette, [&](int k) { reported = k; });
        ASSERT_EQ(colors.size(), 2u);
        EXPECT_EQ(reported, 2);
        EXPECT_FALSE(colors[0].color.Equals(colors[1].color));
        EXPECT_EQ(colors[0].amount, 4);
    }
    Random random(1);
    EXPECT_THROW(GenerateColorsData(random, testing::TestPalette(1)), std::invalid_argument);
}

TEST(GenerateGlassesData, FailsAfterTheHundredAndSecondUnsolvedLayout) {
    const std::vector<ColorUnit> palette = testing::TestPalette();
    // A finder can fail by returning no path or by returning an empty one. Both must count as
    // unsolved and lead to another try.
    for (bool emptyPath : {false, true}) {
        Random random(5);
        int searches = 0;
        std::vector<std::vector<GlassDataUnit>> layouts;
        const PathFinder never = [&](std::span<const GlassDataUnit> glasses) -> std::optional<Solver::Path> {
            ++searches;
            layouts.emplace_back(glasses.begin(), glasses.end());
            return emptyPath ? std::optional<Solver::Path>(Solver::Path{}) : std::nullopt;
        };
        // The call must end by throwing; ADD_FAILURE catches a normal return, which would
        // otherwise slip past the catch block unnoticed.
        try {
            GenerateGlassesData(random, palette, DefaultGlassSize, never);
            ADD_FAILURE() << "generation should fail";
        } catch (const LevelGenerationError& error) {
            EXPECT_STREQ(error.what(), "Tries Counter limit reached");
        }
        EXPECT_EQ(searches, 102);
        // Each try is a new layout of the same colours at the same places.
        EXPECT_EQ(layouts.front().size(), layouts.back().size());
        // A retry spreads the layers again but leaves the bottles where they were, so the first
        // and last layouts share their positions.
        EXPECT_EQ(layouts.front()[0].position, layouts.back()[0].position);
    }
}

TEST(GenerateGlassesData, KeepsTheFirstSolvedLayout) {
    // The first five layouts are refused; the level is the next one the solver solves.
    const std::vector<ColorUnit> palette = testing::TestPalette();
    Solver solver;
    std::vector<std::vector<GlassDataUnit>> layouts;
    std::vector<std::optional<Solver::Path>> paths;
    const PathFinder lateSuccess =
        [&](std::span<const GlassDataUnit> glasses) -> std::optional<Solver::Path> {
        layouts.emplace_back(glasses.begin(), glasses.end());
        // The layout is stored before the size is tested, so calls one to five are refused and the
        // sixth is the first to reach the solver. The solver may itself fail on that one, which is
        // why the test asks for at least six searches rather than exactly six.
        paths.push_back(layouts.size() <= 5 ? std::nullopt : solver.BotFindPathToFinish(glasses));
        return paths.back();
    };
    Random random(77);
    const GeneratedLevel level = GenerateGlassesData(random, palette, DefaultGlassSize, lateSuccess);
    ASSERT_EQ(level.searches, static_cast<int>(layouts.size()));
    ASSERT_GE(level.searches, 6);
    EXPECT_TRUE(paths.back());
    EXPECT_EQ(level.autocompleteSteps, *paths.back());
    // The level must hold the very layout that was solved last; a further shuffle after the search
    // would leave the stored steps without meaning.
    for (std::size_t b = 0; b < level.glasses.size(); ++b) {
        EXPECT_EQ(level.glasses[b].colors, layouts.back()[b].colors);
    }
}

TEST(GenerateLevel, RefusesAPaletteTooLargeForTheSolverBeforeAnyDraw) {
    int searches = 0;
    // Accepts whatever layout it is shown. The path holds one placeholder pour because an empty
    // path would count as unsolved and start another try.
    const PathFinder anyPour = [&](std::span<const GlassDataUnit>) {
        ++searches;
        return std::optional<Solver::Path>(Solver::Path{History::Data{}});
    };
    EXPECT_THROW(GenerateLevel(1, {}, testing::TestPalette(MaxPaletteSize + 1), anyPour),
                 std::invalid_argument);
    // No search has run, so the size was refused before a layout reached the finder. At exactly
    // MaxPaletteSize the first layout is accepted, giving one search.
    EXPECT_EQ(searches, 0);
    EXPECT_NO_THROW(GenerateLevel(1, {}, testing::TestPalette(MaxPaletteSize), anyPour));
    EXPECT_EQ(searches, 1);
}

// The level of `seed` the way the game builds it: as the first level of a list of one seed.
GeneratedLevel Generate(std::int32_t seed, const std::vector<ColorUnit>& palette, Solver& solver) {
    return GenerateLevel(1, LevelsData{{seed}}, palette, solver);
}

// Compares with Equals and returns the first match. A liquid that is not in the palette gives
// palette.size(), one past the last valid index.
int PaletteIndex(const std::vector<ColorUnit>& palette, const ColorUnit& liquid) {
    const auto found =
        std::ranges::find_if(palette, [&](const ColorUnit& entry) { return entry.Equals(liquid); });
    return static_cast<int>(found - palette.begin());
}

// The level as text: bottles as palette letters, then the solution as from>to*layers.
std::string Describe(const GeneratedLevel& level, const std::vector<ColorUnit>& palette) {
    // Bottles are written bottom layer first, each closed by a bar, so the last letter before a
    // bar is the liquid on top. Bottle numbers in the steps start at 0.
    std::string text;
    for (const GlassDataUnit& glass : level.glasses) {
        for (const ColorUnit& liquid : glass.colors) {
            text += static_cast<char>('A' + PaletteIndex(palette, liquid));
        }
        text += '|';
    }
    for (const History::Data& step : level.autocompleteSteps) {
        text += ' ';
        text += std::to_string(step.fromBottleIndex);
        text += '>';
        text += std::to_string(step.toBottleIndex);
        text += '*';
        text += std::to_string(step.colorLayers);
    }
    return text;
}

TEST(GenerateGlassesData, SameSeedSameLevel) {
    const std::vector<ColorUnit> palette = testing::TestPalette();
    Solver solver;
    for (std::int32_t seed : {0, 42, -7, 123456789}) {
        const GeneratedLevel first = Generate(seed, palette, solver);
        // Builds another level in between with the same solver, so anything the solver kept from
        // one search to the next would show up as a difference.
        Generate(seed + 1, palette, solver);
        const GeneratedLevel again = Generate(seed, palette, solver);
        EXPECT_EQ(Describe(first, palette), Describe(again, palette));
        EXPECT_EQ(first.autocompleteSteps, again.autocompleteSteps);
        ASSERT_EQ(first.glasses.size(), again.glasses.size());
        for (std::size_t b = 0; b < first.glasses.size(); ++b) {
            EXPECT_EQ(first.glasses[b].position, again.glasses[b].position);
        }
    }
}

// Pins the level format: a change in the generator's draws or in the solver's order shows up here.
TEST(GenerateGlassesData, GoldenLevels) {
    const std::vector<ColorUnit> palette = testing::TestPalette();
    Solver solver;
    // The last entry can be followed by hand. From AA|LA|LJ|LLJ|JAJ, the pour 0>1*2 puts AA onto
    // LA, giving LAAA and emptying bottle 0; 1>0*3 then moves the three A's back and leaves a
    // single L in bottle 1. After the ninth pour, 1>4*3, bottles 0, 3 and 4 are full of A, L and
    // J.
    const std::map<std::int32_t, std::string> golden{
        {0,
         "CCGG|LD|IL|DIJ|IJGF|FLDF|BB|CGKJ|LCBD|KIJ|KFBK| 7>3*1 10>7*1 8>1*1 8>6*1 10>6*1 4>10*1 5>10*1 "
         "5>1*1 "
         "5>2*1 10>5*3 7>10*2 0>7*2 0>8*2 1>0*3 1>2*1 3>1*2 9>1*1 3>9*1 0>3*3 2>0*3 2>9*1 4>2*1 4>1*1 7>2*3 "
         "8>7*3 "
         "9>4*3 9>10*1 0>8*3"},
        {42,
         "FCAC|DCFK|HDKL|FKLL|ID|AIBI|AHI|BBHA|FBHD|CK|L| 1>9*1 2>10*1 2>9*1 2>4*1 3>10*2 5>6*1 8>4*1 2>8*1 "
         "3>2*1 "
         "1>3*1 0>1*1 7>0*1 9>2*3 1>9*2 4>1*3 6>4*2 6>7*1 0>6*2 0>9*1 0>3*1 7>0*2 5>7*1 5>4*1 8>0*2 6>5*3 "
         "8>6*1 "
         "3>8*3 6>7*1"},
        {-587888102, "AA|LA|LJ|LLJ|JAJ| 0>1*2 1>0*3 2>3*1 1>2*1 3>1*2 2>3*2 4>1*1 4>0*1 1>4*3"},
    };
    for (const auto& [seed, text] : golden) {
        const GeneratedLevel level = Generate(seed, palette, solver);
        EXPECT_EQ(Describe(level, palette), text) << "seed " << seed;
        // The separate reference solver must find the same pours in the same order, not merely
        // some solution. This helps tell a change in the solver's order from a change in the
        // generator's draws.
        const auto reference = testing::ReferenceResolve(ToModelBoard(level.glasses));
        ASSERT_TRUE(reference);
        EXPECT_EQ(Solver::Path(reference->begin(), reference->end()), level.autocompleteSteps);
    }
}

TEST(GenerateGlassesData, InvariantsOfGeneratedLevels) {
    const std::vector<ColorUnit> palette = testing::TestPalette();
    Solver solver;
    std::map<int, int> levelsByColors;
    for (int levelNumber = 1; levelNumber <= 3000; ++levelNumber) {
        int colorsCount = 0;
        // The callback reports the number of colours drawn, which the bottle count depends on: two
        // colours get one spare bottle, more get two, so 2 gives 3 bottles and 12 gives 14.
        const GeneratedLevel level =
            GenerateLevel(levelNumber, {}, palette, solver, [&](int k) { colorsCount = k; });
        ++levelsByColors[colorsCount];
        ASSERT_EQ(static_cast<int>(level.glasses.size()),
                  colorsCount <= 2 ? colorsCount + 1 : colorsCount + 2);

        std::map<int, int> layersByLiquid;
        for (const GlassDataUnit& glass : level.glasses) {
            ASSERT_LE(glass.colors.size(), 4u);
            // For an empty bottle all_of never calls the lambda, so colors[0] is not read; the
            // size test below then keeps that bottle from counting as finished.
            const bool oneLiquid = std::ranges::all_of(
                glass.colors, [&](const ColorUnit& liquid) { return liquid.Equals(glass.colors[0]); });
            EXPECT_FALSE(glass.colors.size() == 4 && oneLiquid) << "level " << levelNumber;
            for (const ColorUnit& liquid : glass.colors) {
                ++layersByLiquid[PaletteIndex(palette, liquid)];
            }
        }
        // Every colour drawn must appear, in exactly four layers, which is what fills one bottle.
        // With a layer missing or to spare, the level could not be won.
        ASSERT_EQ(static_cast<int>(layersByLiquid.size()), colorsCount);
        for (const auto& [liquid, layers] : layersByLiquid) {
            EXPECT_EQ(layers, 4) << "level " << levelNumber;
        }

        ModelBoard board = ToModelBoard(level.glasses);
        ASSERT_FALSE(level.autocompleteSteps.empty());
        // Replays the stored solution under the pour rules. The allowed amount is checked before
        // each pour, on the board as the earlier pours left it, and must equal the recorded
        // layers, since a pour moves the whole run on top.
        for (const History::Data& step : level.autocompleteSteps) {
            ASSERT_EQ(BotCanDropWater(board[step.fromBottleIndex], board[step.toBottleIndex]),
                      step.colorLayers);
            BotDropWater(board[step.fromBottleIndex], board[step.toBottleIndex], step.colorLayers);
        }
        EXPECT_TRUE(BotIsLevelCompleted(board)) << "level " << levelNumber;
    }
    EXPECT_EQ(levelsByColors.size(), 11u);  // every count from 2 to 12 occurs
}

}  // namespace
}  // namespace brindlemoor::puzzle
