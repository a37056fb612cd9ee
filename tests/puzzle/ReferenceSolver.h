#pragma once

#include <list>
#include <optional>
#include <span>

#include "puzzle/BFSContainer.h"
#include "puzzle/History.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle::testing {

// The search written the plain way: every node a deep copy of its parent, every rule checked on the
// records. Slow, but easy to read against the game's rules; the fast solver must agree pour for pour.
std::optional<std::list<History::Data>> ReferenceResolve(std::span<const ModelBottle> bottles);
std::optional<std::list<History::Data>> ReferenceResolveFrontier(std::list<BFSContainer> frontier);

}  // namespace brindlemoor::puzzle::testing
