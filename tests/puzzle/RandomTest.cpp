/*
 * Fixes the exact output of the seeded generator and of the level seeds against constants, so that
 * a change to either calculation shows up as a failed test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "puzzle/LevelSeed.h"
#include "puzzle/Random.h"

namespace brindlemoor::puzzle {
namespace {

TEST(Random, ReproducesTheLevelFormatSequence) {
    struct Case {
        std::int32_t seed;
        std::vector<int> below1000000;
        std::vector<int> from2to13;
    };
    const Case cases[] = {
        {0, {726243, 817325, 768022, 558161}, {4, 8, 11, 6}},
        {42, {668106, 140907, 125518, 522764}, {3, 4, 9, 7}},
        {-7, {383220, 871255, 660938, 52261}, {6, 9, 2, 12}},
    };
    // Both loops draw from one generator, so the second list also depends on the four draws before
    // it; their order is part of the expected data.
    for (const Case& c : cases) {
        Random random(c.seed);
        std::vector<int> first;
        std::vector<int> second;
        for (int i = 0; i < 4; ++i) {
            first.push_back(random.Next(1000000));
        }
        for (int i = 0; i < 4; ++i) {
            second.push_back(random.Next(2, 13));
        }
        EXPECT_EQ(first, c.below1000000) << "seed " << c.seed;
        EXPECT_EQ(second, c.from2to13) << "seed " << c.seed;
    }
}

TEST(Random, EdgeArguments) {
    // The smallest 32-bit integer cannot be negated within its type, so it needs a case of its
    // own: it must draw the same as the largest.
    Random random(std::numeric_limits<std::int32_t>::min());  // seeds like 2147483647
    Random same(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(random.Next(1000), same.Next(1000));
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    EXPECT_THROW(random.Next(3, 2), std::invalid_argument);
}

TEST(LevelSeed, ListedSeedsThenDerivedOnes) {
    const LevelsData empty;
    EXPECT_EQ(LevelSeed(1, empty), -587888102);
    EXPECT_EQ(LevelSeed(2, empty), -1613471930);
    EXPECT_EQ(LevelSeed(100, empty), -1188955665);

    const LevelsData listed{{11, 22}};
    // Levels count from 1, so level 2 takes the second listed seed. Level 3 is past the list and
    // gets the same derived seed as with no list.
    EXPECT_EQ(LevelSeed(2, listed), 22);
    EXPECT_EQ(LevelSeed(3, listed), LevelSeed(3, empty));
    EXPECT_THROW(LevelSeed(0, listed), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::puzzle
