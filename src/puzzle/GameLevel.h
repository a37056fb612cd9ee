#pragma once

#include <span>

#include "puzzle/ColorUnit.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSeed.h"
#include "puzzle/Solver.h"

namespace brindlemoor::puzzle {

// The most liquids a game's palette may hold: a level of k > 2 liquids has k + 2 bottles, and the
// solver handles at most Solver::MaxBottles.
inline constexpr int MaxPaletteSize = Solver::MaxBottles - 2;

// Level `levelNumber` (counted from 1) as the game builds it: the level's seed, a generator seeded with
// it, and GenerateGlassesData with the default bottle size and `findPath` as the solver. Nothing else
// draws from that generator, so these steps are part of the level format. Throws LevelGenerationError
// when no layout was solved, std::invalid_argument for a level number below 1 or a palette of fewer than 2 or
// more than MaxPaletteSize liquids.
GeneratedLevel GenerateLevel(int levelNumber, const LevelsData& levels, std::span<const ColorUnit> palette,
                             const PathFinder& findPath, const ColorsCountListener& onColorsCount = {});

// The same with the searches of `solver`.
GeneratedLevel GenerateLevel(int levelNumber, const LevelsData& levels, std::span<const ColorUnit> palette,
                             Solver& solver, const ColorsCountListener& onColorsCount = {});

// The board of a generator seed (a level's, a daily puzzle's or a code's), built as a level is.
GeneratedLevel GenerateBoard(std::int32_t seed, std::span<const ColorUnit> palette, Solver& solver,
                             const ColorsCountListener& onColorsCount = {});

}  // namespace brindlemoor::puzzle
