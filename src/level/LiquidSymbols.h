#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "puzzle/ColorUnit.h"

namespace brindlemoor::level {

// Which symbol marks each liquid of a palette: the liquid's index in it (see LiquidSymbolArt.h).
class LiquidSymbols {
public:
    explicit LiquidSymbols(std::vector<puzzle::ColorUnit> liquids) : palette(std::move(liquids)) {}

    // None for a liquid outside the palette or past the last symbol.
    std::optional<int> SymbolOf(core::Color color, core::Color emission) const;

private:
    std::vector<puzzle::ColorUnit> palette;
};

}  // namespace brindlemoor::level
