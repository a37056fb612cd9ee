/*
 * Finds the smallest number of winning pours by working through positions one pour count at a
 * time. PositionText gives boards that differ only in bottle order the same key, and the search
 * drops a board whose key it has met. The list of liquids is shared by all calls, so a letter
 * means the same liquid throughout.
 */
#include "BruteForceSearch.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "puzzle/PourRules.h"

namespace brindlemoor::puzzle::testing {

namespace {

// The position as text: each bottle's liquids as letters by first appearance on the start board,
// the bottles sorted.
std::string PositionText(const ModelBoard& board, std::vector<ColorUnit>& liquids) {
    std::vector<std::string> bottles;
    for (const ModelBottle& bottle : board) {
        std::string& text = bottles.emplace_back();
        for (int layer = 0; layer < FilledCount(bottle); ++layer) {
            auto known = std::find(liquids.begin(), liquids.end(), bottle[layer].color);
            if (known == liquids.end()) {
                // Inserting can move the list's storage, so the iterator is taken afresh from
                // insert.
                known = liquids.insert(liquids.end(), bottle[layer].color);
            }
            text += static_cast<char>('a' + (known - liquids.begin()));
        }
    }
    std::sort(bottles.begin(), bottles.end());
    std::string text;
    for (const std::string& bottle : bottles) {
        // The separator keeps different splits apart: "a" and "b" give "a|b|", while an empty
        // bottle and "ab" give "|ab|".
        text += bottle + "|";
    }
    return text;
}

}  // namespace

std::optional<int> BruteForceMinimumPours(std::span<const ModelBottle> board) {
    std::vector<ColorUnit> liquids;
    std::vector<ModelBoard> frontier{ModelBoard(board.begin(), board.end())};
    std::set<std::string> seen{PositionText(frontier.front(), liquids)};
    // Every board in the frontier is exactly this many pours from the start, so the first win
    // found is minimal, and a board already won gives 0.
    for (int pours = 0; !frontier.empty(); ++pours) {
        std::vector<ModelBoard> next;
        for (const ModelBoard& position : frontier) {
            if (BotIsLevelCompleted(position)) {
                return pours;
            }
            for (std::size_t from = 0; from < position.size(); ++from) {
                for (std::size_t to = 0; to < position.size(); ++to) {
                    const int layers = to == from ? 0 : BotCanDropWater(position[from], position[to]);
                    if (layers == 0) {
                        continue;
                    }
                    ModelBoard poured = position;
                    BotDropWater(poured[from], poured[to], layers);
                    if (seen.insert(PositionText(poured, liquids)).second) {
                        next.push_back(std::move(poured));
                    }
                }
            }
        }
        frontier = std::move(next);
    }
    return std::nullopt;
}

}  // namespace brindlemoor::puzzle::testing
