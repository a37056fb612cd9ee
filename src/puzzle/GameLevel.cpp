#include "puzzle/GameLevel.h"

#include <stdexcept>
#include <string>

namespace brindlemoor::puzzle {

GeneratedLevel GenerateLevel(int levelNumber, const LevelsData& levels, std::span<const ColorUnit> palette,
                             const PathFinder& findPath, const ColorsCountListener& onColorsCount) {
    // Checked before any draw, so a level of too many liquids never gets as far as the solver.
    if (palette.size() > MaxPaletteSize) {
        throw std::invalid_argument("a palette holds at most " + std::to_string(MaxPaletteSize) + " liquids");
    }
    Random random(LevelSeed(levelNumber, levels));
    return GenerateGlassesData(random, palette, DefaultGlassSize, findPath, onColorsCount);
}

GeneratedLevel GenerateLevel(int levelNumber, const LevelsData& levels, std::span<const ColorUnit> palette,
                             Solver& solver, const ColorsCountListener& onColorsCount) {
    return GenerateLevel(
        levelNumber, levels, palette,
        [&](std::span<const GlassDataUnit> glasses) { return solver.BotFindPathToFinish(glasses); },
        onColorsCount);
}

}  // namespace brindlemoor::puzzle
