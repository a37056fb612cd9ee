/*
 * Turns a level number or a generator seed into a finished board. All three public functions end
 * in GenerateFromSeed, which starts a new generator on each call, so the same seed, palette and
 * search results give the same board whatever was built before. A solver is first wrapped as a
 * PathFinder, so both kinds of caller run the same steps.
 */
#include "puzzle/GameLevel.h"

#include <stdexcept>
#include <string>

namespace brindlemoor::puzzle {

namespace {

// Only the upper limit is checked here; a palette of fewer than two liquids is refused by
// GenerateColorsData.
GeneratedLevel GenerateFromSeed(std::int32_t seed, std::span<const ColorUnit> palette,
                                const PathFinder& findPath, const ColorsCountListener& onColorsCount) {
    // Checked before any draw, so a level of too many liquids never gets as far as the solver.
    if (palette.size() > MaxPaletteSize) {
        throw std::invalid_argument("a palette holds at most " + std::to_string(MaxPaletteSize) + " liquids");
    }
    Random random(seed);
    return GenerateGlassesData(random, palette, DefaultGlassSize, findPath, onColorsCount);
}

// The function holds the solver by reference and must not outlive it; the callers here use it
// within one call.
PathFinder SearchesOf(Solver& solver) {
    return [&solver](std::span<const GlassDataUnit> glasses) { return solver.BotFindPathToFinish(glasses); };
}

}  // namespace

GeneratedLevel GenerateLevel(int levelNumber, const LevelsData& levels, std::span<const ColorUnit> palette,
                             const PathFinder& findPath, const ColorsCountListener& onColorsCount) {
    return GenerateFromSeed(LevelSeed(levelNumber, levels), palette, findPath, onColorsCount);
}

GeneratedLevel GenerateLevel(int levelNumber, const LevelsData& levels, std::span<const ColorUnit> palette,
                             Solver& solver, const ColorsCountListener& onColorsCount) {
    return GenerateLevel(levelNumber, levels, palette, SearchesOf(solver), onColorsCount);
}

GeneratedLevel GenerateBoard(std::int32_t seed, std::span<const ColorUnit> palette, Solver& solver,
                             const ColorsCountListener& onColorsCount) {
    return GenerateFromSeed(seed, palette, SearchesOf(solver), onColorsCount);
}

}  // namespace brindlemoor::puzzle
