#include "puzzle/ExactSolver.h"

#include <algorithm>
#include <stdexcept>

#include "puzzle/BottleCode.h"
#include "puzzle/ExactBoard.h"
#include "puzzle/StateTable.h"
#include "puzzle/WinningLineSearch.h"

namespace brindlemoor::puzzle {

// MinimumPours is an A* search over canonical positions ordered by pours made + the bound of
// ExactBoard, exact because the bound is consistent; the open positions are kept in buckets of their
// priority and taken newest first within a bucket. IsWinnable and LastWinnable use the depth-first
// WinningLineSearch, which needs no order and stores less per position.
struct ExactSolver::Workspace {
    ExactBoard board;
    WinningLineSearch anyLine;
    StateTable table;
    std::vector<std::vector<std::uint32_t>> buckets;
    std::size_t lowestBucket = 0;
    std::size_t queued = 0;
    std::vector<BottleCode> codes;
    std::vector<BottleCode> child;
    std::vector<std::uint64_t> key;
    std::vector<int> bottoms;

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

    ExactAnswer AnyLine(const std::vector<BottleCode>& start, std::int64_t budget) {
        if (!board.Prepare(start)) {
            return {Winnability::NotWinnable, {}, 0};
        }
        return anyLine.Run(board, start, static_cast<std::size_t>(budget));
    }

    ExactAnswer ShortestLine(const std::vector<BottleCode>& start, std::int64_t budget) {
        ExactAnswer answer;
        answer.winnability = Winnability::NotWinnable;
        if (!board.Prepare(start)) {
            return answer;
        }
        for (std::vector<std::uint32_t>& bucket : buckets) {
            bucket.clear();
        }
        lowestBucket = buckets.size();
        queued = 0;
        const auto limit = static_cast<std::size_t>(budget);
        const std::size_t bottleCount = board.BottleCount();
        table.Reset(static_cast<int>(board.KeyWords()), limit);
        key.assign(board.KeyWords(), 0);

        codes = start;
        std::sort(codes.begin(), codes.end());
        board.Pack(codes, key);
        const int startBound = board.Bound(codes, bottoms);
        // No pour raises the bound, so a priority of (pours + bound) x span + bound orders by the first
        // and then, among equals, by the bound: the positions nearest a win first.
        const std::size_t span = static_cast<std::size_t>(startBound) + 1;
        const auto priorityOf = [span](std::size_t pours, int bound) {
            return (pours + static_cast<std::size_t>(bound)) * span + static_cast<std::size_t>(bound);
        };
        const std::uint32_t root =
            table.Insert(key, StateTable::NoState, 0, static_cast<std::uint16_t>(startBound)).id;
        std::uint32_t won = startBound == 0 ? root : StateTable::NoState;
        if (won == StateTable::NoState) {
            Push(priorityOf(0, startBound), root);
        }
        std::size_t priority = 0;
        std::uint32_t id = 0;
        bool outOfBudget = false;
        while (won == StateTable::NoState && !outOfBudget && Pop(priority, id)) {
            const std::uint32_t depth = table.Depth(id);
            const int bound = table.Bound(id);
            if (priorityOf(depth, bound) != priority) {
                continue;  // reached again more cheaply since it was queued
            }
            if (bound == 0) {
                won = id;
                break;
            }
            board.Unpack(table.Key(id), codes);
            board.Bound(codes, bottoms);
            for (std::size_t from = 0; from < bottleCount && won == StateTable::NoState && !outOfBudget;
                 ++from) {
                const BottleCode source = codes[from];
                if (source == 0 || CodeComplete(source) || (from > 0 && codes[from - 1] == source)) {
                    continue;
                }
                for (std::size_t to = 0; to < bottleCount; ++to) {
                    const BottleCode target = codes[to];
                    if (to == from || (to > 0 && codes[to - 1] == target && to - 1 != from)) {
                        continue;
                    }
                    const int layers = CodeCanPour(source, target);
                    if (layers == 0) {
                        continue;
                    }
                    const int childBound = board.ChildBound(bound, bottoms, source, target);
                    child = codes;
                    CodePour(child[from], child[to], layers);
                    SortAfterPour(child);
                    board.Pack(child, key);
                    const std::uint32_t childDepth = depth + 1;
                    const std::size_t childPriority = priorityOf(childDepth, childBound);
                    const StateTable::Found found =
                        table.Insert(key, id, childDepth, static_cast<std::uint16_t>(childBound));
                    if (found.id == StateTable::NoState) {
                        outOfBudget = true;
                        break;
                    }
                    if (found.inserted) {
                        // With the bound consistent, a won position in the lowest bucket is reached by a
                        // shortest line.
                        if (childBound == 0 && childPriority / span == priority / span) {
                            won = found.id;
                            break;
                        }
                        Push(childPriority, found.id);
                    } else if (table.Depth(found.id) > childDepth) {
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
            answer.line = Line(start, won);
        } else if (outOfBudget) {
            answer.winnability = Winnability::Unknown;
        }
        return answer;
    }

    // The pours from `start` along the stored parents to position `last`.
    std::vector<History::Data> Line(const std::vector<BottleCode>& start, std::uint32_t last) {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t id = last; id != StateTable::NoState; id = table.Parent(id)) {
            chain.push_back(id);
        }
        std::vector<std::uint64_t> keys;
        for (auto id = chain.rbegin() + 1; id < chain.rend(); ++id) {
            const std::span<const std::uint64_t> stored = table.Key(*id);
            keys.insert(keys.end(), stored.begin(), stored.end());
        }
        return board.Line(start, keys);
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
    return workspace->AnyLine(workspace->board.Encode(board), budget);
}

ExactAnswer ExactSolver::MinimumPours(std::span<const ModelBottle> board) {
    return workspace->ShortestLine(workspace->board.Encode(board), budget);
}

LastWinnableAnswer ExactSolver::LastWinnable(std::span<const ModelBottle> start,
                                             std::span<const History::Data> pours) {
    std::vector<std::vector<BottleCode>> positions{workspace->board.Encode(start)};
    for (std::size_t p = 0; p < pours.size(); ++p) {
        positions.push_back(positions.back());
        workspace->board.PlayPour(positions.back(), pours[p], p);
    }
    LastWinnableAnswer answer;
    const auto winnability = [&](std::size_t position) {
        const ExactAnswer probe = workspace->AnyLine(positions[position], budget);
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
    std::size_t bytes = workspace->table.BufferBytes() + workspace->anyLine.BufferBytes();
    for (const std::vector<std::uint32_t>& bucket : workspace->buckets) {
        bytes += bucket.capacity() * sizeof(std::uint32_t);
    }
    return bytes;
}

}  // namespace brindlemoor::puzzle
