#pragma once

#include <list>

#include "platform/core/Math.h"

namespace brindlemoor::puzzle {

// The pours made on the board in the running level, used as a stack: the last entry is the most
// recent pour.
class History {
public:
    // One pour: of the board, of the undo history, of a solution.
    struct Data {
        core::Color color;     // colour of the liquid poured
        core::Color emission;  // emission of the liquid poured
        int colorLayers = 0;   // layers poured, 1 to 3
        int fromBottleIndex = 0;
        int toBottleIndex = 0;

        friend bool operator==(const Data&, const Data&) = default;  // exact, for comparing solutions
    };

    std::list<Data> queue;

    void Clear() { queue.clear(); }
};

}  // namespace brindlemoor::puzzle
