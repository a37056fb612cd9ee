#include "puzzle/ExactSolver.h"

#include <algorithm>
#include <stdexcept>

#include "puzzle/BottleCode.h"
#include "puzzle/ExactBoard.h"
#include "puzzle/WinningLineSearch.h"

namespace brindlemoor::puzzle {

struct ExactSolver::Workspace {
    ExactBoard board;
    WinningLineSearch search;
    std::vector<int> bottoms;

    ExactAnswer AnyLine(const std::vector<BottleCode>& start, std::int64_t budget) {
        if (!board.Prepare(start)) {
            return {Winnability::NotWinnable, {}, 0};
        }
        return search.Run(board, start, static_cast<std::size_t>(budget));
    }

    // A first line, looked for with a small share of the budget: it answers most lost boards and bounds
    // the fewest pours from above; on a roomy board it may wander far, so it is not waited for. Then lines of
    // at most n pours for n from the bound of the start up; the first n that has one is the fewest, because
    // every smaller n was searched in full, and a search that left nothing out for its limit and found
    // no line proves the board lost.
    ExactAnswer ShortestLine(const std::vector<BottleCode>& start, std::int64_t budget) {
        ExactAnswer any = AnyLine(start, std::max<std::int64_t>(1, budget / FirstLineShare));
        if (any.winnability == Winnability::NotWinnable) {
            return any;
        }
        const bool bounded = any.winnability == Winnability::Winnable;
        const int longest = bounded ? static_cast<int>(any.line.size()) : board.LongestLine(start) + 1;
        std::int64_t mostStates = any.statesVisited;
        for (int limit = board.Bound(start, bottoms); limit < longest; ++limit) {
            ExactAnswer shorter = search.Run(board, start, static_cast<std::size_t>(budget), limit);
            mostStates = std::max(mostStates, shorter.statesVisited);
            if (shorter.winnability != Winnability::NotWinnable || !search.CutByLimit()) {
                shorter.statesVisited = mostStates;
                return shorter;
            }
        }
        if (!bounded) {
            return {Winnability::NotWinnable, {}, mostStates};
        }
        any.statesVisited = mostStates;
        return any;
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
    return workspace->search.BufferBytes();
}

}  // namespace brindlemoor::puzzle
