#pragma once

#include <cstdint>
#include <vector>

namespace brindlemoor::puzzle {

// The level seeds of the game's content: element i is the seed of level number i + 1.
struct LevelsData {
    std::vector<std::int32_t> seeds;
};

// The seed of a level number (counted from 1): the listed seed, or beyond the list a seed derived
// from the level's index, which lies in [-2147483648, -2].
std::int32_t LevelSeed(int levelNumber, const LevelsData& levels);

}  // namespace brindlemoor::puzzle
