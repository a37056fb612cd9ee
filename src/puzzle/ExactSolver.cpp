#include "puzzle/ExactSolver.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "puzzle/BottleCode.h"
#include "puzzle/StateTable.h"

namespace brindlemoor::puzzle {

namespace {

constexpr std::size_t MaxLiquids = 255;  // liquid ids are bytes; 0 marks an empty layer
// While liquid ids fit in 4 bits a key holds a bottle in 16 bits, which halves the memory per position.
constexpr std::size_t NarrowLiquids = 15;

bool Identical(core::Color a, core::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A bottle code squeezed to 4 bits per layer, and back.
std::uint64_t Narrow(BottleCode code) {
    return (code & 0xFu) | ((code >> 4) & 0xF0u) | ((code >> 8) & 0xF00u) | ((code >> 12) & 0xF000u);
}
BottleCode Widen(std::uint64_t bits) {
    const auto code = static_cast<BottleCode>(bits);
    return (code & 0xFu) | ((code & 0xF0u) << 4) | ((code & 0xF00u) << 8) | ((code & 0xF000u) << 12);
}

// Sorts a board whose order was broken in two places only.
void InsertionSort(std::vector<BottleCode>& codes) {
    for (std::size_t k = 1; k < codes.size(); ++k) {
        const BottleCode value = codes[k];
        std::size_t m = k;
        for (; m > 0 && codes[m - 1] > value; --m) {
            codes[m] = codes[m - 1];
        }
        codes[m] = value;
    }
}

}  // namespace

// The searches share one engine: a best-first search over canonical positions (bottles sorted), with
// the open positions kept in buckets of their priority and taken newest first within a bucket.
//
// The lower bound of pours still needed: a pour onto the same liquid merges two runs, a pour into an
// empty bottle merges none (the run leaves one bottle and starts another), and nothing else changes
// the number of runs. A won board has one run per full bottle, so a winning line from any position
// makes exactly (runs - full bottles to make) pours onto liquid, plus its pours into empty bottles.
// A liquid that must fill more bottles than it has bottles standing on it needs that many more pours
// into empty bottles, because only such a pour puts a liquid at the bottom of a bottle. So
//     bound = runs - full bottles to make + sum over liquids of max(0, bottles to fill - bottoms held)
// never exceeds the pours still needed: it is admissible. A pour changes it by -1 or 0 (a merge lowers
// the runs by one and may empty a bottle, losing one bottom; a pour into an empty bottle may give its
// liquid a bottom it needed), so it is also consistent, and a position is won exactly when it is 0.
//
// MinimumPours orders by pours made + bound (A*, exact because the bound is consistent), IsWinnable by
// the bound alone (greedy, complete because every position met is expanded before it says no).
struct ExactSolver::Workspace {
    enum class Goal { AnyLine, ShortestLine };

    std::vector<ColorUnit> liquids{ColorUnit{}};  // by id; id 0 is the empty layer
    std::vector<int> bottlesToFill;               // by id: full bottles the liquid makes when won
    std::vector<int> bottoms;                     // by id, in the position being expanded
    std::size_t bottleCount = 0;
    bool narrow = true;
    int keyWords = 0;
    StateTable table;
    std::vector<std::vector<std::uint32_t>> buckets;
    std::size_t lowestBucket = 0;
    std::size_t queued = 0;
    std::vector<BottleCode> codes;
    std::vector<BottleCode> child;
    std::vector<std::uint64_t> key;

    std::uint8_t LiquidId(const ColorUnit& unit) {
        for (std::size_t id = 1; id < liquids.size(); ++id) {
            if (Identical(liquids[id].color, unit.color) && Identical(liquids[id].emission, unit.emission)) {
                return static_cast<std::uint8_t>(id);
            }
        }
        for (std::size_t id = 1; id < liquids.size(); ++id) {
            if (liquids[id].Equals(unit)) {
                throw std::invalid_argument(
                    "two liquids are closer than the colour tolerance but not identical");
            }
        }
        if (!unit.Equals(unit)) {
            throw std::invalid_argument("a liquid's colour is not a number");
        }
        if (liquids.size() > MaxLiquids) {
            throw std::invalid_argument("the exact solver handles at most 255 different liquids");
        }
        liquids.push_back(unit);
        return static_cast<std::uint8_t>(liquids.size() - 1);
    }

    // The board's bottles as codes in board order, with every liquid given an id.
    std::vector<BottleCode> Encode(std::span<const ModelBottle> board) {
        if (board.size() > static_cast<std::size_t>(MaxBottles)) {
            throw std::invalid_argument("the exact solver handles at most 63 bottles");
        }
        liquids.resize(1);
        std::vector<BottleCode> result;
        for (const ModelBottle& bottle : board) {
            BottleCode code = 0;
            for (int layer = 0; layer < CountOfLayers; ++layer) {
                if (bottle[layer].amount <= 0) {
                    continue;
                }
                if (layer > 0 && bottle[layer - 1].amount <= 0) {
                    throw std::invalid_argument("a bottle has liquid above an empty layer");
                }
                code |= static_cast<BottleCode>(LiquidId(bottle[layer].color)) << (8 * layer);
            }
            result.push_back(code);
        }
        return result;
    }

    // Sizes the keys and counts the full bottles each liquid makes; false when some liquid cannot fill
    // whole bottles, so that no line wins.
    bool Prepare(std::span<const BottleCode> board) {
        bottleCount = board.size();
        narrow = liquids.size() - 1 <= NarrowLiquids;
        const std::size_t bitsPerBottle = narrow ? 16 : 32;
        keyWords = static_cast<int>((bottleCount * bitsPerBottle + 63) / 64);
        key.assign(static_cast<std::size_t>(keyWords), 0);
        std::vector<int> layers(liquids.size(), 0);
        for (BottleCode code : board) {
            for (int layer = 0; layer < CodeFilled(code); ++layer) {
                ++layers[(code >> (8 * layer)) & 0xFF];
            }
        }
        bottlesToFill.assign(liquids.size(), 0);
        bottoms.assign(liquids.size(), 0);
        for (std::size_t id = 1; id < liquids.size(); ++id) {
            if (layers[id] % CountOfLayers != 0) {
                return false;
            }
            bottlesToFill[id] = layers[id] / CountOfLayers;
        }
        return true;
    }

    void Pack(std::span<const BottleCode> sorted) {
        std::fill(key.begin(), key.end(), 0);
        for (std::size_t b = 0; b < sorted.size(); ++b) {
            if (narrow) {
                key[b / 4] |= Narrow(sorted[b]) << (16 * (b % 4));
            } else {
                key[b / 2] |= static_cast<std::uint64_t>(sorted[b]) << (32 * (b % 2));
            }
        }
    }

    void Unpack(std::span<const std::uint64_t> packed, std::vector<BottleCode>& sorted) const {
        sorted.resize(bottleCount);
        for (std::size_t b = 0; b < bottleCount; ++b) {
            sorted[b] = narrow ? Widen(packed[b / 4] >> (16 * (b % 4)))
                               : static_cast<BottleCode>(packed[b / 2] >> (32 * (b % 2)));
        }
    }

    // The lower bound explained above; also fills `bottoms`.
    int Bound(std::span<const BottleCode> board) {
        std::fill(bottoms.begin(), bottoms.end(), 0);
        int bound = 0;
        for (BottleCode code : board) {
            bound += CodeRuns(code);
            ++bottoms[CodeBottom(code)];
        }
        for (std::size_t id = 1; id < liquids.size(); ++id) {
            bound += std::max(0, bottlesToFill[id] - bottoms[id]) - bottlesToFill[id];
        }
        return bound;
    }

    void Push(std::size_t priority, std::uint32_t id) {
        if (priority >= buckets.size()) {
            buckets.resize(priority + 1);
        }
        buckets[priority].push_back(id);
        lowestBucket = std::min(lowestBucket, priority);
        ++queued;
    }

    bool Pop(std::size_t& priority, std::uint32_t& id) {
        while (lowestBucket < buckets.size() && buckets[lowestBucket].empty()) {
            ++lowestBucket;
        }
        if (lowestBucket == buckets.size()) {
            return false;
        }
        priority = lowestBucket;
        id = buckets[lowestBucket].back();
        buckets[lowestBucket].pop_back();
        return true;
    }

    ExactAnswer Search(const std::vector<BottleCode>& start, Goal goal, std::int64_t budget) {
        ExactAnswer answer;
        answer.winnability = Winnability::NotWinnable;
        if (!Prepare(start)) {
            return answer;
        }
        for (std::vector<std::uint32_t>& bucket : buckets) {
            bucket.clear();
        }
        lowestBucket = buckets.size();
        queued = 0;
        const bool shortest = goal == Goal::ShortestLine;
        const auto limit = static_cast<std::size_t>(budget);
        table.Reset(keyWords, limit);

        codes = start;
        std::sort(codes.begin(), codes.end());
        Pack(codes);
        const int startBound = Bound(codes);
        const std::uint32_t root =
            table.Insert(key, StateTable::NoState, 0, static_cast<std::uint16_t>(startBound)).id;
        std::uint32_t won = startBound == 0 ? root : StateTable::NoState;
        if (won == StateTable::NoState) {
            Push(static_cast<std::size_t>(startBound), root);
        }
        std::size_t priority = 0;
        std::uint32_t id = 0;
        bool outOfBudget = false;
        while (won == StateTable::NoState && !outOfBudget && Pop(priority, id)) {
            const std::uint32_t depth = table.Depth(id);
            const int bound = table.Bound(id);
            if (shortest && depth + static_cast<std::size_t>(bound) != priority) {
                continue;  // reached again more cheaply since it was queued
            }
            if (bound == 0) {
                won = id;
                break;
            }
            Unpack(table.Key(id), codes);
            Bound(codes);
            for (std::size_t from = 0; from < bottleCount && won == StateTable::NoState && !outOfBudget;
                 ++from) {
                const BottleCode source = codes[from];
                if (source == 0 || CodeComplete(source) || (from > 0 && codes[from - 1] == source)) {
                    continue;
                }
                const std::uint8_t liquid = CodeTop(source);
                const bool emptiesSource = CodeRun(source) == CodeFilled(source);
                for (std::size_t to = 0; to < bottleCount; ++to) {
                    const BottleCode target = codes[to];
                    if (to == from || (to > 0 && codes[to - 1] == target && to - 1 != from)) {
                        continue;
                    }
                    const int layers = CodeCanPour(source, target);
                    if (layers == 0) {
                        continue;
                    }
                    int childBound = bound;
                    if (target == 0) {
                        childBound -= bottoms[liquid] < bottlesToFill[liquid] ? 1 : 0;
                    } else {
                        childBound -= 1;
                        childBound += emptiesSource && bottoms[liquid] <= bottlesToFill[liquid] ? 1 : 0;
                    }
                    child = codes;
                    CodePour(child[from], child[to], layers);
                    InsertionSort(child);
                    Pack(child);
                    const std::uint32_t childDepth = depth + 1;
                    const std::size_t childPriority =
                        static_cast<std::size_t>(childBound) + (shortest ? childDepth : 0);
                    const StateTable::Found found =
                        table.Insert(key, id, childDepth, static_cast<std::uint16_t>(childBound));
                    if (found.id == StateTable::NoState) {
                        outOfBudget = true;
                        break;
                    }
                    if (found.inserted) {
                        // With the bound consistent, a won position in the lowest bucket is reached by a
                        // shortest line.
                        if (childBound == 0 && (!shortest || childPriority == priority)) {
                            won = found.id;
                            break;
                        }
                        Push(childPriority, found.id);
                    } else if (shortest && table.Depth(found.id) > childDepth) {
                        table.Relink(found.id, id, childDepth);
                        Push(childPriority, found.id);
                    }
                }
            }
            // Re-queued positions could otherwise grow the buckets past the budget.
            outOfBudget = outOfBudget || queued > 2 * limit;
        }
        answer.statesVisited = static_cast<std::int64_t>(table.Size());
        if (won != StateTable::NoState) {
            answer.winnability = Winnability::Winnable;
            answer.line = BuildLine(start, won);
        } else if (outOfBudget) {
            answer.winnability = Winnability::Unknown;
        }
        return answer;
    }

    // Replays the chain of positions that ends in `last` on the board as given, finding for each step a
    // pour between the board's own bottles that leads to it.
    std::vector<History::Data> BuildLine(const std::vector<BottleCode>& start, std::uint32_t last) {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t id = last; id != StateTable::NoState; id = table.Parent(id)) {
            chain.push_back(id);
        }
        std::reverse(chain.begin(), chain.end());
        std::vector<History::Data> line;
        std::vector<BottleCode> board = start;
        for (std::size_t step = 1; step < chain.size(); ++step) {
            const std::span<const std::uint64_t> wanted = table.Key(chain[step]);
            bool found = false;
            for (std::size_t from = 0; from < bottleCount && !found; ++from) {
                for (std::size_t to = 0; to < bottleCount && !found; ++to) {
                    const int layers = to == from ? 0 : CodeCanPour(board[from], board[to]);
                    if (layers == 0) {
                        continue;
                    }
                    child = board;
                    const ColorUnit& liquid = liquids[CodeTop(child[from])];
                    CodePour(child[from], child[to], layers);
                    codes = child;
                    std::sort(codes.begin(), codes.end());
                    Pack(codes);
                    if (std::equal(key.begin(), key.end(), wanted.begin())) {
                        line.push_back({liquid.color, liquid.emission, layers, static_cast<int>(from),
                                        static_cast<int>(to)});
                        board = child;
                        found = true;
                    }
                }
            }
            if (!found) {
                throw std::logic_error("a stored line of positions has a step no pour makes");
            }
        }
        return line;
    }

    // Plays one of the player's pours under the board's own rule, which also lets a bottle that is one
    // single run be poured into an empty bottle.
    void PlayPour(std::vector<BottleCode>& board, const History::Data& pour, std::size_t index) const {
        const auto count = static_cast<int>(board.size());
        const std::string which = "pour " + std::to_string(index + 1) + " (" +
                                  std::to_string(pour.fromBottleIndex) + " -> " +
                                  std::to_string(pour.toBottleIndex) + ")";
        if (pour.fromBottleIndex < 0 || pour.fromBottleIndex >= count || pour.toBottleIndex < 0 ||
            pour.toBottleIndex >= count || pour.fromBottleIndex == pour.toBottleIndex) {
            throw std::invalid_argument(which + " names bottles the board does not have");
        }
        BottleCode& from = board[static_cast<std::size_t>(pour.fromBottleIndex)];
        BottleCode& to = board[static_cast<std::size_t>(pour.toBottleIndex)];
        const int run = CodeRun(from);
        const bool fits =
            run > 0 && (to == 0 || (CodeTop(to) == CodeTop(from) && run <= CountOfLayers - CodeFilled(to)));
        if (!fits || pour.colorLayers != run ||
            !liquids[CodeTop(from)].Equals(ColorUnit{pour.color, pour.emission})) {
            throw std::invalid_argument(which + " is not a pour the board allows");
        }
        CodePour(from, to, run);
    }
};

ExactSolver::ExactSolver(std::int64_t stateBudget)
    : budget(stateBudget), workspace(std::make_unique<Workspace>()) {
    if (stateBudget < 1) {
        throw std::invalid_argument("the state budget must allow at least the start position");
    }
}

ExactSolver::~ExactSolver() = default;

ExactAnswer ExactSolver::IsWinnable(std::span<const ModelBottle> board) {
    return workspace->Search(workspace->Encode(board), Workspace::Goal::AnyLine, budget);
}

ExactAnswer ExactSolver::MinimumPours(std::span<const ModelBottle> board) {
    return workspace->Search(workspace->Encode(board), Workspace::Goal::ShortestLine, budget);
}

LastWinnableAnswer ExactSolver::LastWinnable(std::span<const ModelBottle> start,
                                             std::span<const History::Data> pours) {
    std::vector<std::vector<BottleCode>> positions{workspace->Encode(start)};
    for (std::size_t p = 0; p < pours.size(); ++p) {
        positions.push_back(positions.back());
        workspace->PlayPour(positions.back(), pours[p], p);
    }
    LastWinnableAnswer answer;
    const auto winnability = [&](std::size_t position) {
        const ExactAnswer probe = workspace->Search(positions[position], Workspace::Goal::AnyLine, budget);
        answer.statesVisited += probe.statesVisited;
        return probe.winnability;
    };
    answer.winnability = winnability(0);
    if (answer.winnability != Winnability::Winnable || pours.empty()) {
        answer.position = answer.winnability == Winnability::Winnable ? 0 : -1;
        return answer;
    }
    // A position reached from a lost one is lost too, so the winnable positions are a prefix: keep
    // `winnable` winnable and `lost` lost (or past the end) and halve the gap.
    std::size_t winnable = 0;
    std::size_t lost = positions.size();
    if (const Winnability last = winnability(positions.size() - 1); last == Winnability::Winnable) {
        winnable = positions.size() - 1;
    } else if (last == Winnability::Unknown) {
        answer.winnability = Winnability::Unknown;
        return answer;
    } else {
        lost = positions.size() - 1;
    }
    while (lost - winnable > 1) {
        const std::size_t middle = winnable + (lost - winnable) / 2;
        const Winnability verdict = winnability(middle);
        if (verdict == Winnability::Unknown) {
            answer.winnability = Winnability::Unknown;
            return answer;
        }
        (verdict == Winnability::Winnable ? winnable : lost) = middle;
    }
    answer.position = static_cast<int>(winnable);
    return answer;
}

std::size_t ExactSolver::BufferBytes() const {
    std::size_t bytes = workspace->table.BufferBytes();
    for (const std::vector<std::uint32_t>& bucket : workspace->buckets) {
        bytes += bucket.capacity() * sizeof(std::uint32_t);
    }
    return bytes;
}

}  // namespace brindlemoor::puzzle
