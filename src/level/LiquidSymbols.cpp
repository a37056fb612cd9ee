/*
 * Looks a liquid up by its place in the palette; where two entries are equal, the first one's
 * index wins.
 */
#include "level/LiquidSymbols.h"

#include "level/LiquidSymbolArt.h"

namespace brindlemoor::level {

std::optional<int> LiquidSymbols::SymbolOf(core::Color color, core::Color emission) const {
    const puzzle::ColorUnit liquid{color, emission};
    // The second bound leaves entries from index 16 on without a symbol.
    for (size_t i = 0; i < palette.size() && i < static_cast<size_t>(SymbolCount); ++i) {
        if (palette[i].Equals(liquid)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace brindlemoor::level
