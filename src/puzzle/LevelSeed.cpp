/*
 * Finds a level's generator seed, from the list while it lasts and from a single draw beyond it.
 */
#include "puzzle/LevelSeed.h"

#include <limits>
#include <stdexcept>

#include "puzzle/Random.h"

namespace brindlemoor::puzzle {

std::int32_t LevelSeed(int levelNumber, const LevelsData& levels) {
    if (levelNumber < 1) {
        throw std::invalid_argument("level numbers count from 1");
    }
    const int index = levelNumber - 1;
    if (static_cast<std::size_t>(index) < levels.seeds.size()) {
        return levels.seeds[index];
    }
    // With 2000 listed seeds, level 2001 has index 2000 and takes the first draw of Random(2000).
    Random random(index);
    return random.Next(std::numeric_limits<std::int32_t>::min(), -1);
}

}  // namespace brindlemoor::puzzle
