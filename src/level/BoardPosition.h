#pragma once

#include <span>

#include "puzzle/History.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::level {

// `board` after `pours`, played as the player played them: the whole top run of one liquid onto the
// same liquid or into an empty bottle (a bottle of one single run too, which the solvers leave out
// since it only swaps two bottles). A pour the board does not allow throws std::invalid_argument.
puzzle::ModelBoard PlayPours(puzzle::ModelBoard board, std::span<const puzzle::History::Data> pours);

}  // namespace brindlemoor::level
