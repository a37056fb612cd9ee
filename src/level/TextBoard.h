#pragma once

#include <span>
#include <string>
#include <vector>

#include "puzzle/ColorUnit.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/History.h"

namespace brindlemoor::level {

// Letter of palette entry i: 'A' + i ('?' for a liquid not in the palette).
char LiquidLetter(const std::vector<puzzle::ColorUnit>& palette, const puzzle::ColorUnit& liquid);

// The bottles side by side, top layer first, with their indices and a legend of the liquids.
std::string DrawTextBoard(std::span<const puzzle::GlassDataUnit> glasses,
                          const std::vector<puzzle::ColorUnit>& palette);

// One numbered line per pour: "1. 0 -> 2: 3 x B".
std::string DrawSolution(std::span<const puzzle::History::Data> steps,
                         const std::vector<puzzle::ColorUnit>& palette);

}  // namespace brindlemoor::level
