#include "puzzle/WinningLineSearch.h"

#include <array>
#include <numeric>

namespace brindlemoor::puzzle {

namespace {

// Sorts the bottles, and their places with them; after a pour only two are out of order.
void SortWithPlaces(std::vector<BottleCode>& codes, std::vector<std::uint8_t>& places) {
    for (std::size_t k = 1; k < codes.size(); ++k) {
        const BottleCode value = codes[k];
        const std::uint8_t place = places[k];
        std::size_t m = k;
        for (; m > 0 && codes[m - 1] > value; --m) {
            codes[m] = codes[m - 1];
            places[m] = places[m - 1];
        }
        codes[m] = value;
        places[m] = place;
    }
}

// Whether every layer of `liquid`, which fills one bottle, stands in bottles that hold only it. Such
// layers never leave those bottles (only their own liquid goes on them, and a bottle of one liquid is
// not poured into an empty one), and any two of them fit together, so merging two is never a wasted
// pour: every line merges them all, and an earlier merge only frees a bottle sooner.
bool AllInBottlesOfOneLiquid(const BottleCode* codes, std::size_t count, std::uint8_t liquid) {
    int layers = 0;
    for (std::size_t b = 0; b < count; ++b) {
        const int run = CodeRun(codes[b]);
        const int filled = CodeFilled(codes[b]);
        for (int layer = 0; layer < filled; ++layer) {
            const bool ofLiquid = ((codes[b] >> (8 * layer)) & 0xFFu) == liquid;
            if (ofLiquid && run != filled) {
                return false;
            }
            layers += ofLiquid ? 1 : 0;
        }
    }
    return layers == CountOfLayers;
}

}  // namespace

bool WinningLineSearch::AddPours(const ExactBoard& board, int pourLimit, std::size_t depth, int bound,
                                 bool intoEmpty) {
    const std::size_t count = board.BottleCount();
    const BottleCode* codes = positions.data() + depth * count;
    board.CountBottoms({codes, count}, bottoms);
    const std::size_t first = pours.size();
    const auto childPours = static_cast<int>(depth) + 1;
    const auto add = [&](std::size_t from, std::size_t to, int kind) {
        const int childBound = board.ChildBound(bound, bottoms, codes[from], codes[to]);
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
    // Sorted, the empty bottles come first; of those only the first is poured into.
    std::size_t empties = 0;
    while (empties < count && codes[empties] == 0) {
        ++empties;
    }
    if (intoEmpty) {
        for (std::size_t from = empties; empties > 0 && from < count; ++from) {
            const BottleCode source = codes[from];
            if (codes[from - 1] != source && CodeRun(source) != CodeFilled(source)) {
                add(from, 0, 0);
            }
        }
        return false;
    }
    // The bottles with room, by the liquid on top, each list in bottle order.
    std::array<std::uint8_t, ExactBoard::MaxBottles> filled{};
    std::array<std::uint8_t, ExactBoard::MaxBottles> nextWithTop{};
    for (std::size_t b = count; b-- > empties;) {
        filled[b] = static_cast<std::uint8_t>(CodeFilled(codes[b]));
        if (filled[b] < CountOfLayers) {
            const std::uint8_t top = CodeTop(codes[b]);
            nextWithTop[b] = firstWithTop[top];
            firstWithTop[top] = static_cast<std::uint8_t>(b);
        }
    }
    bool forced = false;
    for (std::size_t from = empties; from < count; ++from) {
        const BottleCode source = codes[from];
        if (CodeComplete(source) || (from > 0 && codes[from - 1] == source)) {
            continue;
        }
        const int run = CodeRun(source);
        const bool emptiesSource = run == filled[from];
        for (std::uint8_t to = firstWithTop[CodeTop(source)]; to != NoBottle; to = nextWithTop[to]) {
            const BottleCode target = codes[to];
            if (to == from || (to > 0 && codes[to - 1] == target && to - 1u != from) ||
                run > CountOfLayers - filled[to]) {
                continue;
            }
            const bool ontoOneLiquid = CodeRun(target) == filled[to];
            const bool completes = ontoOneLiquid && filled[to] + run == CountOfLayers;
            if (ontoOneLiquid && board.BottlesToFill(CodeTop(source)) == 1 &&
                (completes || (emptiesSource && AllInBottlesOfOneLiquid(codes, count, CodeTop(source))))) {
                pours.resize(first);
                add(from, to, 0);
                forced = true;
                break;
            }
            add(from, to, completes ? 0 : emptiesSource ? 1 : 2);
        }
        if (forced) {
            break;
        }
    }
    for (std::size_t b = empties; b < count; ++b) {
        firstWithTop[CodeTop(codes[b])] = NoBottle;
    }
    return forced;
}

void WinningLineSearch::PushFrame(const ExactBoard& board, int pourLimit, int bound) {
    Frame frame;
    frame.firstPour = frame.nextPour = pours.size();
    frame.bound = bound;
    frame.intoEmptyAdded = AddPours(board, pourLimit, frames.size(), bound, false);
    frame.endPour = pours.size();
    frames.push_back(frame);
}

std::vector<History::Data> WinningLineSearch::Line(const ExactBoard& board, const Pour& last) const {
    const std::size_t count = board.BottleCount();
    std::vector<History::Data> line;
    for (std::size_t d = 0; d < frames.size(); ++d) {
        const Pour& pour = d + 1 < frames.size() ? pours[frames[d].nextPour - 1] : last;
        const BottleCode source = positions[d * count + pour.from];
        const ColorUnit& liquid = board.Liquid(CodeTop(source));
        line.push_back({liquid.color, liquid.emission, CodeRun(source), places[d * count + pour.from],
                        places[d * count + pour.to]});
    }
    return line;
}

ExactAnswer WinningLineSearch::Run(const ExactBoard& board, const std::vector<BottleCode>& start,
                                   std::size_t budget, int pourLimit) {
    ExactAnswer answer;
    answer.winnability = Winnability::NotWinnable;
    cutByLimit = false;
    const std::size_t count = board.BottleCount();
    seen.Reset(board.KeyWords(), budget);
    frames.clear();
    pours.clear();
    if (firstWithTop.size() < board.LiquidIds()) {
        firstWithTop.resize(board.LiquidIds(), NoBottle);
    }
    key.assign(board.KeyWords(), 0);
    positions.assign(start.begin(), start.end());
    places.resize(count);
    std::iota(places.begin(), places.end(), std::uint8_t{0});
    SortWithPlaces(positions, places);
    board.Pack(positions, key);
    seen.Add(key);
    const int startBound = board.Bound(positions, bottoms);
    if (startBound == 0) {
        answer.winnability = Winnability::Winnable;
        answer.statesVisited = 1;
        return answer;
    }
    PushFrame(board, pourLimit, startBound);
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.nextPour == frame.endPour && !frame.intoEmptyAdded) {
            frame.intoEmptyAdded = true;
            pours.resize(frame.firstPour);
            AddPours(board, pourLimit, frames.size() - 1, frame.bound, true);
            frame.nextPour = frame.firstPour;
            frame.endPour = pours.size();
            continue;
        }
        if (frame.nextPour == frame.endPour) {
            pours.resize(frame.firstPour);
            frames.pop_back();
            positions.resize(frames.size() * count);
            places.resize(frames.size() * count);
            continue;
        }
        const Pour pour = pours[frame.nextPour++];
        const auto childPours = static_cast<int>(frames.size());
        const auto at = static_cast<std::ptrdiff_t>((frames.size() - 1) * count);
        const std::span<const BottleCode> codes(positions.data() + at, count);
        BottleCode newFrom = codes[pour.from];
        BottleCode newTo = codes[pour.to];
        CodePour(newFrom, newTo, CodeRun(newFrom));
        board.PackAfterPour(codes, pour.from, pour.to, newFrom, newTo, key);
        const PositionSet::Found found = seen.Add(key);
        if (found.added == PositionSet::Added::Full) {
            answer.winnability = Winnability::Unknown;
            break;
        }
        if (found.added == PositionSet::Added::Known &&
            (pourLimit == NoLimit || *found.value <= childPours)) {
            continue;
        }
        *found.value = static_cast<std::uint16_t>(childPours);
        child.assign(codes.begin(), codes.end());
        childPlaces.assign(places.begin() + at, places.begin() + at + static_cast<std::ptrdiff_t>(count));
        child[pour.from] = newFrom;
        child[pour.to] = newTo;
        SortWithPlaces(child, childPlaces);
        if (pour.bound == 0) {
            answer.winnability = Winnability::Winnable;
            answer.line = Line(board, pour);
            break;
        }
        positions.insert(positions.end(), child.begin(), child.end());
        places.insert(places.end(), childPlaces.begin(), childPlaces.end());
        PushFrame(board, pourLimit, pour.bound);
    }
    answer.statesVisited = static_cast<std::int64_t>(seen.Size());
    return answer;
}

std::size_t WinningLineSearch::BufferBytes() const {
    return seen.BufferBytes() + frames.capacity() * sizeof(Frame) + pours.capacity() * sizeof(Pour) +
           positions.capacity() * sizeof(BottleCode) + places.capacity();
}

}  // namespace brindlemoor::puzzle
