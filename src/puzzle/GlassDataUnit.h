#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "puzzle/ColorUnit.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle {

// One bottle of a level as generated or as taken from the board. Its index in the level's list is
// its identity everywhere (history, solutions, the bottles on the board).
struct GlassDataUnit {
    core::Vec3 position;
    std::vector<ColorUnit> colors;  // filled layers, bottom first; 0 to 4 entries
};

// Four layers: one filled layer per entry of `colors`, then empty layers of clear black.
ModelBottle ToModelBottle(const GlassDataUnit& glass);
ModelBoard ToModelBoard(std::span<const GlassDataUnit> glasses);

}  // namespace brindlemoor::puzzle
