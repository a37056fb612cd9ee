#pragma once

#include <list>

#include "puzzle/History.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle {

// One node of the solver's search: the pours from the start (oldest first) and the board after them.
struct BFSContainer {
    std::list<History::Data> steps;
    ModelBoard bottles;
};

}  // namespace brindlemoor::puzzle
