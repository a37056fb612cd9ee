#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "puzzle/BottleCode.h"
#include "puzzle/History.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle {

// The exact searches' view of one board: its liquids as ids, positions as bottle codes sorted into a
// canonical order, the size of their keys, and the lower bound of pours still needed.
//
// The bound: a pour onto the same liquid merges two runs, a pour into an empty bottle merges none (the
// run leaves one bottle and starts another), and nothing else changes the number of runs. A won board
// has one run per full bottle, so a winning line from any position makes exactly (runs - full bottles
// to make) pours onto liquid, plus its pours into empty bottles. A liquid that must fill more bottles
// than it has bottles standing on it needs that many more pours into empty bottles, because only such
// a pour puts a liquid at the bottom of a bottle. So
//     bound = runs - full bottles to make + sum over liquids of max(0, bottles to fill - bottoms held)
// never exceeds the pours still needed: it is admissible. A pour changes it by -1 or 0 (a merge lowers
// the runs by one and may empty a bottle, losing one bottom; a pour into an empty bottle may give its
// liquid a bottom it needed), so it is also consistent, and a position is won exactly when it is 0.
class ExactBoard {
public:
    static constexpr int MaxBottles = 63;

    // The board's bottles as codes in board order, with every liquid given an id; bad input throws
    // std::invalid_argument.
    std::vector<BottleCode> Encode(std::span<const ModelBottle> board);
    // Sizes the keys for `board` (as Encode returned it) and counts the full bottles each liquid makes;
    // false when some liquid cannot fill whole bottles, so that no line wins.
    bool Prepare(std::span<const BottleCode> board);

    std::size_t BottleCount() const { return bottleCount; }
    std::size_t KeyWords() const { return keyWords; }
    // Bytes a bottle takes in a key: 2 while the board has at most fifteen liquids.
    std::size_t BytesPerBottle() const { return narrow ? 2 : 4; }

    // The bound above; also fills `bottoms` (by liquid id): how many bottles have each at the bottom.
    int Bound(std::span<const BottleCode> board, std::vector<int>& bottoms) const;
    // No line from `board` is longer than this: a pour onto liquid lowers the runs by one and the
    // bottles with liquid by at most one, a pour into an empty bottle keeps the runs and fills one more
    // bottle, so every pour lowers runs x (bottles + 1) - bottles with liquid.
    int LongestLine(std::span<const BottleCode> board) const;
    // The bound after pouring `liquid` from a bottle (which that empties or not) onto liquid or into an
    // empty bottle, from the bound of the position and how many of its bottles have `liquid` at the bottom.
    int ChildBound(int bound, int liquidBottoms, std::uint8_t liquid, bool intoEmpty,
                   bool emptiesSource) const {
        if (intoEmpty) {
            return bound - (liquidBottoms < bottlesToFill[liquid] ? 1 : 0);
        }
        return bound - 1 + (emptiesSource && liquidBottoms <= bottlesToFill[liquid] ? 1 : 0);
    }
    // Full bottles liquid `id` makes when the board is won.
    int BottlesToFill(std::uint8_t id) const { return bottlesToFill[id]; }
    const ColorUnit& Liquid(std::uint8_t id) const { return liquids[id]; }
    // Liquid ids run below this.
    std::size_t LiquidIds() const { return liquids.size(); }

    // Plays one of the player's pours under the board's own rule, which also lets a bottle that is one
    // single run be poured into an empty bottle; throws std::invalid_argument when the board refuses it.
    void PlayPour(std::vector<BottleCode>& board, const History::Data& pour, std::size_t index) const;

private:
    std::uint8_t LiquidId(const ColorUnit& unit);
    // The id of a liquid not found by its bits: an identical one's, or a new one.
    std::uint8_t NewLiquidId(const ColorUnit& unit);

    std::vector<ColorUnit> liquids{ColorUnit{}};  // by id; id 0 is the empty layer
    // Ids by a hash of the liquids' bits, 0 for a free slot: a board's layers find their ids at once.
    std::array<std::uint8_t, 64> idsByBits{};
    std::vector<int> bottlesToFill;  // by id: full bottles the liquid makes when won
    std::size_t bottleCount = 0;
    bool narrow = true;
    std::size_t keyWords = 0;
};

}  // namespace brindlemoor::puzzle
