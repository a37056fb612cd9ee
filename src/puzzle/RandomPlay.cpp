/*
 * Plays on a copy of the board, listing the allowed pours afresh for each turn and using one draw
 * from `random` per pour, so the same start, limit and generator state give the same play.
 */
#include "puzzle/RandomPlay.h"

#include <utility>

#include "puzzle/PourRules.h"

namespace brindlemoor::puzzle {

std::vector<History::Data> RandomLegalPlay(std::span<const ModelBottle> start, Random& random, int maxPours) {
    ModelBoard board(start.begin(), start.end());
    const int count = static_cast<int>(board.size());
    std::vector<History::Data> pours;
    std::vector<std::pair<int, int>> allowed;
    while (static_cast<int>(pours.size()) < maxPours && !BotIsLevelCompleted(board)) {
        allowed.clear();
        // The order of the list decides which pour a drawn number picks, so changing these loops
        // changes the play.
        for (int from = 0; from < count; ++from) {
            for (int to = 0; to < count; ++to) {
                if (to != from && BotCanDropWater(board[from], board[to]) > 0) {
                    allowed.emplace_back(from, to);
                }
            }
        }
        if (allowed.empty()) {
            break;
        }
        const auto [from, to] =
            allowed[static_cast<std::size_t>(random.Next(static_cast<int>(allowed.size())))];
        const int layers = BotCanDropWater(board[from], board[to]);
        // Read before the pour empties this layer; an allowed pour has a filled source, so the
        // index is not negative.
        const ColorUnit liquid = board[from][FilledCount(board[from]) - 1].color;
        pours.push_back({liquid.color, liquid.emission, layers, from, to});
        BotDropWater(board[from], board[to], layers);
    }
    return pours;
}

}  // namespace brindlemoor::puzzle
