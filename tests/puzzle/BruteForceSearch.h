#pragma once

#include <optional>
#include <span>

#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle::testing {

// The fewest pours that win the board, or none when no line wins: a plain breadth-first search over
// every pour the rules allow, remembering each position met with its bottles sorted. Slow, and fine for
// boards of a few liquids; the exact solver must agree with it.
std::optional<int> BruteForceMinimumPours(std::span<const ModelBottle> board);

}  // namespace brindlemoor::puzzle::testing
