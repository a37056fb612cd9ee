#pragma once

#include <cstdint>

#include "puzzle/LevelCode.h"
#include "puzzle/LevelSeed.h"

namespace brindlemoor::puzzle {

// The generator seed of the board a code names, with the game's level list and palette size.
std::int32_t SeedOfCode(const LevelCode& code, const LevelsData& levels, int paletteSize);

}  // namespace brindlemoor::puzzle
