#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "puzzle/History.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle {

enum class Winnability { Winnable, NotWinnable, Unknown };

struct ExactAnswer {
    // Unknown only when the search met more positions than its budget allows.
    Winnability winnability = Winnability::Unknown;
    // When winnable, pours that win from the board, in the board's bottle indices.
    std::vector<History::Data> line;
    // Distinct positions the search stored, the start included.
    std::int64_t statesVisited = 0;
};

struct LastWinnableAnswer {
    // Of the start; Unknown when any of the searches ran out of budget.
    Winnability winnability = Winnability::Unknown;
    // When the start is winnable: the number of pours played before the last winnable position (0 is the
    // start itself, the number of pours when the board is still winnable); otherwise -1.
    int position = -1;
    std::int64_t statesVisited = 0;
};

// Exact answers about a board under the game's pour rule, unlike the level solver, which prunes its
// search and may miss solutions. Positions are compared with their bottles sorted (bottles are
// interchangeable here, liquids are not), and of several equal bottles only one is poured from or into.
// A player's pour of a bottle that is one single run into an empty bottle only swaps two bottles, so
// leaving it out changes no answer.
//
// Each search stores at most `stateBudget` positions, about 70 bytes each for boards of up to 20 bottles
// and 15 liquids (the default budget takes some 18 MB), and answers Unknown when it would need more,
// never a guess; the shortest line from the start of any of the levels 1 to 2000 takes at most about
// 14,000. A solver keeps its buffers between searches; use one per thread. Boards hold at most 63
// bottles; bad input throws std::invalid_argument.
class ExactSolver {
public:
    static constexpr std::int64_t DefaultStateBudget = 1 << 18;
    static constexpr int MaxBottles = 63;

    explicit ExactSolver(std::int64_t stateBudget = DefaultStateBudget);
    ~ExactSolver();
    ExactSolver(const ExactSolver&) = delete;
    ExactSolver& operator=(const ExactSolver&) = delete;

    // Whether some sequence of pours wins, with one winning line as the witness (not the shortest).
    ExactAnswer IsWinnable(std::span<const ModelBottle> board);
    // The fewest pours that win, with one line of that length.
    ExactAnswer MinimumPours(std::span<const ModelBottle> board);
    // The last position along `pours`, played from `start` as the player played them, from which the
    // board could still be won. A pour that the board does not allow throws std::invalid_argument.
    LastWinnableAnswer LastWinnable(std::span<const ModelBottle> start, std::span<const History::Data> pours);

    // Bytes held by the search buffers, which stay allocated between searches.
    std::size_t BufferBytes() const;

private:
    struct Workspace;
    std::int64_t budget;
    std::unique_ptr<Workspace> workspace;
};

}  // namespace brindlemoor::puzzle
