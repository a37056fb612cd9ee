#pragma once

#include <list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "puzzle/BFSContainer.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/History.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle {

// The breadth-first solver of levels and hints. It returns the first solved state met depth by depth,
// within a depth by frontier order, then source bottle, then target bottle, with three prunings:
// - only the first node of a depth that makes the pour (i, j) reaches the next depth;
// - a path pours one liquid from i to j at most three times;
// - no path is longer than 70 pours.
// The start state itself is never tested. The search is synchronous; callers run it on a worker.
//
// A Solver keeps its buffers between searches so that a search allocates nothing per pour tried; use
// one Solver per thread. Boards hold at most 63 bottles, and two liquids are either identical or
// clearly apart (colours closer than the equality tolerance but not identical are refused, because
// the game's palette never holds such entries). Bad input throws std::invalid_argument.
class Solver {
public:
    using Path = std::vector<History::Data>;

    static constexpr int DepthLimit = 70;
    static constexpr int MaxBottles = 63;

    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // The pours that solve a level or a board snapshot, or none.
    std::optional<Path> BotFindPathToFinish(std::span<const GlassDataUnit> glasses);
    // The pours that solve a board of model bottles, or none. The bottles are not changed.
    std::optional<Path> BotResolveBottles_BFS(std::span<const ModelBottle> bottles);
    // Continues a search from a frontier of nodes; the result includes each node's own steps.
    std::optional<Path> BotResolveBottles_BFS_Recursive(const std::list<BFSContainer>& frontier);

private:
    struct Workspace;
    std::unique_ptr<Workspace> workspace;
};

}  // namespace brindlemoor::puzzle
