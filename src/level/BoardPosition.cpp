#include "level/BoardPosition.h"

#include <stdexcept>
#include <string>

#include "puzzle/PourRules.h"

namespace brindlemoor::level {

puzzle::ModelBoard PlayPours(puzzle::ModelBoard board, std::span<const puzzle::History::Data> pours) {
    for (const puzzle::History::Data& pour : pours) {
        const auto from = static_cast<size_t>(pour.fromBottleIndex);
        const auto to = static_cast<size_t>(pour.toBottleIndex);
        const bool bottles = from < board.size() && to < board.size() && from != to;
        const int count = bottles ? puzzle::BotCountToDrop(board[from]) : 0;
        const int filled = bottles ? puzzle::FilledCount(board[to]) : 0;
        if (count == 0 || count > puzzle::CountOfLayers - filled ||
            (filled > 0 &&
             !board[to][static_cast<size_t>(filled - 1)].color.Equals(
                 board[from][static_cast<size_t>(puzzle::FilledCount(board[from]) - 1)].color))) {
            throw std::invalid_argument("the pour " + std::to_string(pour.fromBottleIndex) + " to " +
                                        std::to_string(pour.toBottleIndex) + " does not fit the board");
        }
        puzzle::BotDropWater(board[from], board[to], count);
    }
    return board;
}

}  // namespace brindlemoor::level
