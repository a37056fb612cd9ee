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
    // Positions the search stored, the start included; for the fewest pours, the most that one of its
    // depth-first passes stored.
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
// leaving it out changes no answer. All three are depth-first searches (WinningLineSearch.h); the
// fewest pours are found by searching for lines of at most n pours, n rising from a lower bound, up to
// the length of a first line when one is found within a share of the budget, and otherwise until a
// search leaves out no pour for its limit (then no line wins) or n passes the longest line possible.
//
// Each search stores at most `stateBudget` positions and answers Unknown when it would need more, never
// a guess. A slot of its table takes 2 bytes per bottle (4 past fifteen liquids), rounded up to whole
// 8-byte words, plus 2 bytes, and the table has at most the power of two at or above 4/3 of the budget
// in slots: for 14 to 16 bottles 34 bytes a slot, so the default budget takes at most 17.8 MB, and the
// search's stack some kilobytes more; all solvers share a table of 64 KB that gives each 16-bit bottle
// code its run. The starts of levels 1 to 2000 (at most 14 bottles) need at most 6,047 positions for
// their fewest pours, with one extra empty bottle at most 223,323, and with two extra empty bottles
// four of them go past the default budget. A solver keeps its buffers between
// searches (a table of more than 16,384 slots is given back at the next search); use one per thread.
// Boards hold at most 63 bottles; bad input throws std::invalid_argument.
class ExactSolver {
public:
    // Fills a table of 2^19 slots to three quarters.
    static constexpr std::int64_t DefaultStateBudget = 3 << 17;
    static constexpr int MaxBottles = 63;
    // MinimumPours looks for a first line, to bound the fewest pours, within this share of the budget.
    static constexpr std::int64_t FirstLineShare = 64;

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
