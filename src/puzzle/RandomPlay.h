#pragma once

#include <span>
#include <vector>

#include "puzzle/History.h"
#include "puzzle/ModelBottle.h"
#include "puzzle/Random.h"

namespace brindlemoor::puzzle {

// A play of a careless player: from `start`, pour after pour chosen evenly among every pour the rules
// allow, until the board is won, no pour is left or `maxPours` pours are made. The pours in order.
std::vector<History::Data> RandomLegalPlay(std::span<const ModelBottle> start, Random& random, int maxPours);

}  // namespace brindlemoor::puzzle
