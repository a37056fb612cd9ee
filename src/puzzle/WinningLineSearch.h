#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/ExactBoard.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/PositionSet.h"

namespace brindlemoor::puzzle {

// Whether a board can be won, by a depth-first search over canonical positions that remembers every
// position it has met, so that none is expanded twice: a position is lost exactly when the search has
// met every position it leads to and none of them was won. Pours onto liquid are tried first, in order
// of the bound they leave (then a bottle completed, then a bottle emptied), and the pours into an empty
// bottle are listed only when those are exhausted, so that on a winnable board the search mostly walks
// straight to a win and seldom lists pours it never tries. A pour that completes a bottle, or that
// merges two bottles of one liquid holding all of it, is the only one tried from its position: some
// shortest line makes it (see AddPours). Every pour lowers (runs x (bottles + 1) - bottles with
// liquid), so no line is longer than that at the start and the search's stack stays that shallow.
//
// Positions on the stack are kept as their keys: the sorted bottles still in play, 16 bits each while
// the board has at most fifteen liquids and 32 bits past that, so that a pour's position is its
// parent's with two bottles moved, and its key needs no packing. Empty bottles are only counted, and a
// full bottle of a liquid that fills one leaves play, since the bottles in play tell how many of those
// there are; so a search does less work the nearer it is to a win. The winning line is read off the
// stack and played on the board in its own order, which gives the bottles' places.
//
// With a limit of pours the search looks for a line of at most that many: it leaves out every pour
// after which pours made + bound exceed the limit, and keeps with each position the fewest pours it was
// reached by, so that a position is searched again only when reached by fewer (with more pours left it
// may lead further). Raising the limit one by one from the bound of the start finds the fewest pours.
class WinningLineSearch {
public:
    static constexpr int NoLimit = -1;

    // From `start` in board order, as `board` encoded and prepared it; at most `budget` positions.
    ExactAnswer Run(const ExactBoard& board, const std::vector<BottleCode>& start, std::size_t budget,
                    int pourLimit = NoLimit);
    // Whether the last run left out a pour because of its limit: when it did not and found no line, no
    // line wins at all.
    bool CutByLimit() const { return cutByLimit; }
    std::size_t BufferBytes() const;

private:
    struct Pour {
        std::uint8_t from = 0;
        std::uint8_t to = 0;
        std::int16_t bound = 0;  // of the position it leads to
        std::int16_t order = 0;  // lower is tried first
    };
    // A pour's target when it is an empty bottle.
    static constexpr std::uint8_t IntoEmpty = 0xFF;
    struct Frame {
        std::size_t firstPour = 0;  // this position's pours are pours[firstPour, endPour)
        std::size_t endPour = 0;
        std::size_t nextPour = 0;
        int bound = 0;                // of this position
        std::uint8_t inPlay = 0;      // bottles in the position's key
        std::uint8_t empties = 0;     // empty bottles, which the key leaves out
        bool intoEmptyAdded = false;  // the pours into an empty bottle come after all the others
    };

    template <typename Code>
    ExactAnswer RunWith(const ExactBoard& board, const std::vector<BottleCode>& start, int pourLimit);
    // Appends the pours onto liquid, or those into an empty bottle, of the position at `depth` that stay
    // within the limit, in the order they are tried; true when a pour that some shortest line makes was
    // the only one added, so that the position needs no others.
    template <typename Code>
    bool AddPours(const ExactBoard& board, int pourLimit, std::size_t depth, const Frame& frame,
                  bool intoEmpty);
    template <typename Code>
    std::vector<History::Data> Line(const ExactBoard& board, const std::vector<BottleCode>& start) const;
    template <typename Code>
    std::vector<Code>& Positions();
    template <typename Code>
    const std::vector<Code>& Positions() const;

    PositionSet seen;
    bool cutByLimit = false;
    std::size_t stride = 0;  // bottles of a frame's position, padded with empty codes to whole key words
    std::vector<Frame> frames;
    std::vector<Pour> pours;
    // Frame d's sorted bottles at [d x stride, (d + 1) x stride), in the width the board's liquids need.
    std::vector<std::uint16_t> narrowPositions;
    std::vector<std::uint32_t> widePositions;
    std::vector<std::uint64_t> key;
    std::vector<int> startBottoms;
    // By liquid id, between uses: NoBottle, and no bottoms.
    static constexpr std::uint8_t NoBottle = 0xFF;
    std::vector<std::uint8_t> firstWithTop;
    std::vector<std::uint8_t> bottoms;
};

}  // namespace brindlemoor::puzzle
