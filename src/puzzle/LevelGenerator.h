#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/core/Math.h"
#include "puzzle/ColorUnit.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/History.h"
#include "puzzle/ModelBottle.h"
#include "puzzle/Random.h"

namespace brindlemoor::puzzle {

// Width and height of a bottle in world units.
inline constexpr core::Vec2 DefaultGlassSize{8.4f, 12.5f};

// Raised when no layout of a level's colours was proved solvable within the tries limit.
class LevelGenerationError : public std::runtime_error {
public:
    LevelGenerationError() : std::runtime_error("Tries Counter limit reached") {}
};

// The solver as the generator calls it: the pours that solve the level, or none.
using PathFinder = std::function<std::optional<std::vector<History::Data>>(std::span<const GlassDataUnit>)>;

// Told the number of colours a level draws, so the caller can write its
// "LevelBuilding - colors.Count={0}" line (this library does no logging).
using ColorsCountListener = std::function<void(int colorsCount)>;

struct GeneratedLevel {
    std::vector<GlassDataUnit> glasses;
    std::vector<History::Data> autocompleteSteps;  // the stored solution, in pour order
    int searches = 0;                              // solver runs it took, 1 to 102
};

// Draws from 2 to palette-size distinct palette entries, each with amount 4, in the order drawn.
std::vector<ColorDataUnit> GenerateColorsData(Random& random, std::span<const ColorUnit> palette,
                                              const ColorsCountListener& onColorsCount = {});

// Positions of `count` bottles in rows filled from the top, each row centred on x = 0 and the whole
// set centred vertically (slightly below centre).
std::vector<core::Vec3> GeneratePosition(int count, core::Vec2 glassSize);

// The whole level: colours, positions, and random layouts until `findPath` solves one. Throws
// LevelGenerationError after the 102nd unsolved layout. The order of draws is the level format.
GeneratedLevel GenerateGlassesData(Random& random, std::span<const ColorUnit> palette, core::Vec2 glassSize,
                                   const PathFinder& findPath, const ColorsCountListener& onColorsCount = {});

}  // namespace brindlemoor::puzzle
