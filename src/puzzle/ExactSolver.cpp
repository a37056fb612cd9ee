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
    std::vector<BottleCode> sorted;
    std::vector<int> bottoms;

    ExactAnswer AnyLine(const std::vector<BottleCode>& start, std::int64_t budget) {
        if (!board.Prepare(start)) {
            return {Winnability::NotWinnable, {}, 0};
        }
        return search.Run(board, start, static_cast<std::size_t>(budget));
    }

    // Any line first: it answers a lost board, and its length bounds the fewest pours from above. Then
    // lines of at most n pours for n from the bound of the start up; the first n that has one is the
    // fewest, because every smaller n was searched in full.
    ExactAnswer ShortestLine(const std::vector<BottleCode>& start, std::int64_t budget) {
        ExactAnswer any = AnyLine(start, budget);
        if (any.winnability != Winnability::Winnable) {
            return any;
        }
        sorted = start;
        std::sort(sorted.begin(), sorted.end());
        std::int64_t mostStates = any.statesVisited;
        for (int limit = board.Bound(sorted, bottoms); limit < static_cast<int>(any.line.size()); ++limit) {
            ExactAnswer shorter = search.Run(board, start, static_cast<std::size_t>(budget), limit);
            mostStates = std::max(mostStates, shorter.statesVisited);
            if (shorter.winnability != Winnability::NotWinnable) {
                shorter.statesVisited = mostStates;
                return shorter;
            }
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
