#include "level/BoardPosition.h"

#include <stdexcept>
#include <string>

#include "puzzle/PourRules.h"

namespace brindlemoor::level {

puzzle::ModelBoard PlayPours(puzzle::ModelBoard board, std::span<const puzzle::History::Data> pours) {
    for (const puzzle::History::Data& pour : pours) {
        const auto from = static_cast<size_t>(pour.fromBottleIndex);
        const auto to = static_cast<size_t>(pour.toBottleIndex);
        const int count = from < board.size() && to < board.size() && from != to
                              ? puzzle::BotCanDropWater(board[from], board[to])
                              : 0;
        if (count == 0) {
            throw std::invalid_argument("the pour " + std::to_string(pour.fromBottleIndex) + " to " +
                                        std::to_string(pour.toBottleIndex) + " does not fit the board");
        }
        puzzle::BotDropWater(board[from], board[to], count);
    }
    return board;
}

}  // namespace brindlemoor::level
