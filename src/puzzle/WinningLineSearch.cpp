#include "puzzle/WinningLineSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace brindlemoor::puzzle {

namespace {

// A bottle as BottleCode.h has it, with `Bits` bits per layer instead of eight: 16-bit codes hold
// liquid ids up to 15.
template <typename Code>
struct Layers {
    static constexpr int Bits = static_cast<int>(sizeof(Code)) * 8 / CountOfLayers;
    static constexpr unsigned LiquidMask = (1u << Bits) - 1;
    static constexpr Code Ones = static_cast<Code>(Bits == 4 ? 0x1111u : 0x01010101u);  // 1 in each layer

    static Code FromBottleCode(BottleCode code) {
        Code narrow = 0;
        for (int layer = 0; layer < CountOfLayers; ++layer) {
            narrow |= static_cast<Code>(((code >> (8 * layer)) & LiquidMask) << (Bits * layer));
        }
        return narrow;
    }
    static Code Mask(int layers) {
        return layers >= CountOfLayers ? static_cast<Code>(~Code{0})
                                       : static_cast<Code>((Code{1} << (Bits * layers)) - 1);
    }
    static int Filled(Code code) { return (std::bit_width(code) + Bits - 1) / Bits; }
    static unsigned Top(Code code, int filled) {
        return filled == 0 ? 0 : static_cast<unsigned>(code >> (Bits * (filled - 1)));
    }
    static unsigned Bottom(Code code) { return code & LiquidMask; }
    static int Run(Code code, int filled) {
        const Code differs =
            static_cast<Code>(code ^ (static_cast<Code>(Top(code, filled) * Ones) & Mask(filled)));
        return filled - Filled(differs);
    }
    // Moves the top `run` layers of `from`, which hold `liquid`, onto `to`.
    static void Pour(Code& from, int fromFilled, Code& to, int run, unsigned liquid) {
        from &= Mask(fromFilled - run);
        to |= static_cast<Code>((static_cast<Code>(liquid * Ones) & Mask(run)) << (Bits * Filled(to)));
    }
};

struct BottleFacts {
    std::uint8_t filled = 0;
    std::uint8_t run = 0;
    std::uint8_t top = 0;
    std::uint8_t bottom = 0;
};

template <typename Code>
BottleFacts FactsOf(Code code) {
    using L = Layers<Code>;
    const int filled = L::Filled(code);
    return {static_cast<std::uint8_t>(filled), static_cast<std::uint8_t>(L::Run(code, filled)),
            static_cast<std::uint8_t>(L::Top(code, filled)), static_cast<std::uint8_t>(L::Bottom(code))};
}

// The run of every 16-bit code, looked up since a search asks for it at every position it meets.
const std::vector<std::uint8_t>& NarrowRuns() {
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> runs(std::size_t{1} << 16);
        for (std::size_t each = 0; each < runs.size(); ++each) {
            runs[each] = FactsOf(static_cast<std::uint16_t>(each)).run;
        }
        return runs;
    }();
    return table;
}

// Facts of the bottles of a position.
struct FactsLookup {
    const std::uint8_t* runs = NarrowRuns().data();
    BottleFacts operator()(std::uint16_t code) const {
        const int filled = (std::bit_width(code) + 3) / 4;
        return {static_cast<std::uint8_t>(filled), runs[code],
                static_cast<std::uint8_t>(code >> (4 * filled - 4)), static_cast<std::uint8_t>(code & 0xF)};
    }
    BottleFacts operator()(std::uint32_t code) const { return FactsOf(code); }
};

// Writes the bottles in play after a pour from `from` to `to` (IntoEmpty for an empty bottle) of the
// sorted `codes` to `out`, sorted, by merging the poured bottles back among the others; a 0 for either
// is left out, as a bottle out of play. Returns how many were written.
template <typename Code>
std::size_t MergePoured(const Code* codes, std::size_t count, std::size_t from, std::size_t to, Code newFrom,
                        Code newTo, Code* out) {
    Code inserted[2] = {std::min(newFrom, newTo), std::max(newFrom, newTo)};
    std::size_t pending = inserted[0] == 0 ? (inserted[1] == 0 ? 2 : 1) : 0;
    std::size_t at = 0;
    for (std::size_t b = 0; b < count; ++b) {
        if (b == from || b == to) {
            continue;
        }
        for (; pending < 2 && inserted[pending] <= codes[b]; ++pending) {
            out[at++] = inserted[pending];
        }
        out[at++] = codes[b];
    }
    for (; pending < 2; ++pending) {
        out[at++] = inserted[pending];
    }
    return at;
}

// Whether every layer of `liquid`, which fills one bottle, stands in bottles that hold only it. Such
// layers never leave those bottles (only their own liquid goes on them, and a bottle of one liquid is
// not poured into an empty one), and any two of them fit together, so merging two is never a wasted
// pour: every line merges them all, and an earlier merge only frees a bottle sooner.
template <typename Code>
bool AllInBottlesOfOneLiquid(const Code* codes, std::size_t count, unsigned liquid) {
    using L = Layers<Code>;
    int layers = 0;
    for (std::size_t b = 0; b < count; ++b) {
        const int filled = L::Filled(codes[b]);
        const int run = L::Run(codes[b], filled);
        for (int layer = 0; layer < filled; ++layer) {
            const bool ofLiquid = ((codes[b] >> (L::Bits * layer)) & L::LiquidMask) == liquid;
            if (ofLiquid && run != filled) {
                return false;
            }
            layers += ofLiquid ? 1 : 0;
        }
    }
    return layers == CountOfLayers;
}

// The key of a position's bottles; a board of no bottles has an empty key, and nothing to copy.
template <typename Code>
void CopyKey(const Code* codes, std::vector<std::uint64_t>& key) {
    if (!key.empty()) {
        std::memcpy(key.data(), codes, key.size() * sizeof(std::uint64_t));
    }
}

// A full bottle of a liquid that fills one: it holds all of that liquid and never changes again.
template <typename Code>
bool IsDone(const ExactBoard& board, Code code) {
    using L = Layers<Code>;
    return L::Filled(code) == CountOfLayers && L::Run(code, CountOfLayers) == CountOfLayers &&
           board.BottlesToFill(static_cast<std::uint8_t>(L::Bottom(code))) == 1;
}

}  // namespace

template <>
std::vector<std::uint16_t>& WinningLineSearch::Positions<std::uint16_t>() {
    return narrowPositions;
}
template <>
std::vector<std::uint32_t>& WinningLineSearch::Positions<std::uint32_t>() {
    return widePositions;
}
template <>
const std::vector<std::uint16_t>& WinningLineSearch::Positions<std::uint16_t>() const {
    return narrowPositions;
}
template <>
const std::vector<std::uint32_t>& WinningLineSearch::Positions<std::uint32_t>() const {
    return widePositions;
}

template <typename Code>
bool WinningLineSearch::AddPours(const ExactBoard& board, int pourLimit, std::size_t depth,
                                 const Frame& frame, bool intoEmpty) {
    const std::size_t count = frame.inPlay;
    const Code* codes = Positions<Code>().data() + depth * stride;
    const std::size_t first = pours.size();
    const int childPours = static_cast<int>(depth) + 1;
    const int bound = frame.bound;
    std::array<std::uint8_t, ExactBoard::MaxBottles> filled;
    std::array<std::uint8_t, ExactBoard::MaxBottles> run;
    std::array<std::uint8_t, ExactBoard::MaxBottles> top;
    std::array<std::uint8_t, ExactBoard::MaxBottles> bottom;
    const FactsLookup facts;
    for (std::size_t b = 0; b < count; ++b) {
        const BottleFacts bottle = facts(codes[b]);
        filled[b] = bottle.filled;
        run[b] = bottle.run;
        top[b] = bottle.top;
        bottom[b] = bottle.bottom;
        ++bottoms[bottle.bottom];
    }
    // Inlined by force: it runs for every pour a position has, and a call costs as much as its work.
    const auto add = [&](std::size_t from, std::size_t to, int kind) __attribute__((always_inline)) {
        const std::uint8_t liquid = top[from];
        const int childBound =
            board.ChildBound(bound, bottoms[liquid], liquid, to == IntoEmpty, run[from] == filled[from]);
        if (pourLimit != NoLimit && childPours + childBound > pourLimit) {
            cutByLimit = true;
            return;
        }
        const Pour pour{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                        static_cast<std::int16_t>(childBound),
                        static_cast<std::int16_t>(childBound * 4 + kind)};
        // Inserted in order; a position has a few dozen pours at most.
        std::size_t at = pours.size();
        pours.push_back(pour);
        for (; at > first && pours[at - 1].order > pour.order; --at) {
            pours[at] = pours[at - 1];
        }
        pours[at] = pour;
    };
    bool forced = false;
    if (intoEmpty) {
        for (std::size_t from = 0; frame.empties > 0 && from < count; ++from) {
            if ((from == 0 || codes[from - 1] != codes[from]) && run[from] != filled[from]) {
                add(from, IntoEmpty, 0);
            }
        }
    } else {
        // The bottles with room, by the liquid on top, each list in bottle order.
        std::array<std::uint8_t, ExactBoard::MaxBottles> nextWithTop;
        for (std::size_t b = count; b-- > 0;) {
            if (filled[b] < CountOfLayers) {
                nextWithTop[b] = firstWithTop[top[b]];
                firstWithTop[top[b]] = static_cast<std::uint8_t>(b);
            }
        }
        for (std::size_t from = 0; from < count && !forced; ++from) {
            if (run[from] == CountOfLayers || (from > 0 && codes[from - 1] == codes[from])) {
                continue;
            }
            const bool emptiesSource = run[from] == filled[from];
            for (std::uint8_t to = firstWithTop[top[from]]; to != NoBottle; to = nextWithTop[to]) {
                if (to == from || (to > 0 && codes[to - 1] == codes[to] && to - 1u != from) ||
                    run[from] > CountOfLayers - filled[to]) {
                    continue;
                }
                // A pour that gathers all of a liquid that fills one bottle, by completing a bottle or by
                // merging two that hold it alone, is never a wasted pour: some shortest line makes it.
                const bool ontoOneLiquid = run[to] == filled[to];
                const bool completes = ontoOneLiquid && filled[to] + run[from] == CountOfLayers;
                if (ontoOneLiquid && board.BottlesToFill(top[from]) == 1 &&
                    (completes || (emptiesSource && AllInBottlesOfOneLiquid(codes, count, top[from])))) {
                    pours.resize(first);
                    add(from, to, 0);
                    forced = true;
                    break;
                }
                add(from, to, completes ? 0 : emptiesSource ? 1 : 2);
            }
        }
        for (std::size_t b = 0; b < count; ++b) {
            firstWithTop[top[b]] = NoBottle;
        }
    }
    for (std::size_t b = 0; b < count; ++b) {
        bottoms[bottom[b]] = 0;
    }
    return forced;
}

template <typename Code>
std::vector<History::Data> WinningLineSearch::Line(const ExactBoard& board,
                                                   const std::vector<BottleCode>& start) const {
    using L = Layers<Code>;
    // Played on the board in its own order: any bottle that holds what the sorted one does will do.
    std::vector<Code> played(start.size());
    std::transform(start.begin(), start.end(), played.begin(), L::FromBottleCode);
    std::vector<History::Data> line;
    line.reserve(frames.size());
    for (std::size_t d = 0; d < frames.size(); ++d) {
        const Pour& pour = pours[frames[d].nextPour - 1];
        const Code* codes = Positions<Code>().data() + d * stride;
        const auto from = static_cast<std::size_t>(std::find(played.begin(), played.end(), codes[pour.from]) -
                                                   played.begin());
        const Code target = pour.to == IntoEmpty ? Code{0} : codes[pour.to];
        std::size_t to = 0;
        while (to == from || played[to] != target) {
            ++to;
        }
        const int filled = L::Filled(played[from]);
        const int run = L::Run(played[from], filled);
        const unsigned liquid = L::Top(played[from], filled);
        const ColorUnit& unit = board.Liquid(static_cast<std::uint8_t>(liquid));
        line.push_back({unit.color, unit.emission, run, static_cast<int>(from), static_cast<int>(to)});
        L::Pour(played[from], filled, played[to], run, liquid);
    }
    return line;
}

template <typename Code>
ExactAnswer WinningLineSearch::RunWith(const ExactBoard& board, const std::vector<BottleCode>& start,
                                       int pourLimit) {
    using L = Layers<Code>;
    ExactAnswer answer;
    answer.winnability = Winnability::NotWinnable;
    std::vector<Code>& positions = Positions<Code>();
    positions.assign(stride, 0);
    // Only the bottles still in play: empty ones are counted, and a full bottle of a liquid that fills
    // one stands for all of it, so neither tells positions apart.
    Frame root;
    for (BottleCode code : start) {
        const Code bottle = L::FromBottleCode(code);
        if (bottle == 0) {
            ++root.empties;
        } else if (!IsDone(board, bottle)) {
            positions[root.inPlay++] = bottle;
        }
    }
    std::sort(positions.begin(), positions.begin() + root.inPlay);
    key.assign(board.KeyWords(), 0);
    CopyKey(positions.data(), key);
    seen.Add(key);
    root.bound = board.Bound(start, startBottoms);
    answer.statesVisited = 1;
    if (root.bound == 0) {
        answer.winnability = Winnability::Winnable;
        return answer;
    }
    const auto push = [&](Frame frame) {
        frame.firstPour = frame.nextPour = pours.size();
        frame.intoEmptyAdded = AddPours<Code>(board, pourLimit, frames.size(), frame, false);
        frame.endPour = pours.size();
        frames.push_back(frame);
    };
    push(root);
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const std::size_t depth = frames.size() - 1;
        if (frame.nextPour == frame.endPour) {
            pours.resize(frame.firstPour);
            if (frame.intoEmptyAdded) {
                frames.pop_back();
            } else {
                frame.intoEmptyAdded = true;
                AddPours<Code>(board, pourLimit, depth, frame, true);
                frame.nextPour = frame.firstPour;
                frame.endPour = pours.size();
            }
            continue;
        }
        const Pour pour = pours[frame.nextPour++];
        positions.resize((depth + 2) * stride);
        const Code* codes = positions.data() + depth * stride;
        Code* child = positions.data() + (depth + 1) * stride;
        Code newFrom = codes[pour.from];
        Code newTo = pour.to == IntoEmpty ? Code{0} : codes[pour.to];
        const int fromFilled = L::Filled(newFrom);
        const int run = L::Run(newFrom, fromFilled);
        L::Pour(newFrom, fromFilled, newTo, run, L::Top(newFrom, fromFilled));
        Frame next;
        next.bound = pour.bound;
        next.empties = static_cast<std::uint8_t>(frame.empties + (newFrom == 0 ? 1 : 0) -
                                                 (pour.to == IntoEmpty ? 1 : 0));
        next.inPlay = static_cast<std::uint8_t>(MergePoured(codes, frame.inPlay, pour.from, pour.to, newFrom,
                                                            IsDone(board, newTo) ? Code{0} : newTo, child));
        std::fill(child + next.inPlay, child + stride, Code{0});
        CopyKey(child, key);
        const PositionSet::Found found = seen.Add(key);
        if (found.added == PositionSet::Added::Full) {
            answer.winnability = Winnability::Unknown;
            break;
        }
        const int childPours = static_cast<int>(depth) + 1;
        if (found.added == PositionSet::Added::Known &&
            (pourLimit == NoLimit || *found.value <= childPours)) {
            continue;
        }
        *found.value = static_cast<std::uint16_t>(childPours);
        if (pour.bound == 0) {
            answer.winnability = Winnability::Winnable;
            answer.line = Line<Code>(board, start);
            break;
        }
        push(next);
    }
    answer.statesVisited = static_cast<std::int64_t>(seen.Size());
    return answer;
}

ExactAnswer WinningLineSearch::Run(const ExactBoard& board, const std::vector<BottleCode>& start,
                                   std::size_t budget, int pourLimit) {
    cutByLimit = false;
    seen.Reset(board.KeyWords(), budget);
    frames.clear();
    pours.clear();
    if (firstWithTop.size() < board.LiquidIds()) {
        firstWithTop.resize(board.LiquidIds(), NoBottle);
        bottoms.resize(board.LiquidIds(), 0);
    }
    if (board.BytesPerBottle() == sizeof(std::uint16_t)) {
        stride = board.KeyWords() * sizeof(std::uint64_t) / sizeof(std::uint16_t);
        return RunWith<std::uint16_t>(board, start, pourLimit);
    }
    stride = board.KeyWords() * sizeof(std::uint64_t) / sizeof(std::uint32_t);
    return RunWith<std::uint32_t>(board, start, pourLimit);
}

std::size_t WinningLineSearch::BufferBytes() const {
    return seen.BufferBytes() + frames.capacity() * sizeof(Frame) + pours.capacity() * sizeof(Pour) +
           narrowPositions.capacity() * sizeof(std::uint16_t) +
           widePositions.capacity() * sizeof(std::uint32_t);
}

}  // namespace brindlemoor::puzzle
