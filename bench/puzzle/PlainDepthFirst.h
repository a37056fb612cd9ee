#pragma once

#include <cstdint>
#include <span>

#include "puzzle/ExactSolver.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::bench {

// The yardstick for the exact solver's winnability search: a plain recursive depth-first search under
// the same pour rule, trying pours in bottle order, that remembers every position it met (bottles
// sorted) in a standard hash set and, like the solver, pours from and into only one of several equal
// bottles. Boards of at most 16 bottles and 15 liquids; no budget, no line.
struct PlainAnswer {
    puzzle::Winnability winnability = puzzle::Winnability::NotWinnable;
    std::int64_t statesVisited = 0;
};
PlainAnswer PlainDepthFirstWinnability(std::span<const puzzle::ModelBottle> board);

}  // namespace brindlemoor::bench
