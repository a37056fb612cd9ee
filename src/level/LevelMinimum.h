#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/rx/Subject.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/History.h"

namespace brindlemoor::level {

class LevelManager;

// The fewest pours that win each level from its start (without extra bottles), searched off the
// main thread as soon as the level first starts, so that the answer is there by the win. A restart
// of the same level keeps the answer; a search for a level that was left meanwhile is dropped.
// Lives beside the level controller.
class LevelMinimum : public kit::BaseScenelet, public di::Injectable {
public:
    using Data = puzzle::History::Data;

    struct Answer {
        int levelIndex = 0;  // counted from 0, as on the level controller's streams
        puzzle::Winnability winnability = puzzle::Winnability::Unknown;
        std::vector<Data> line;  // a shortest winning line from the start, when winnable
    };

    // Positions a search may store before it answers Unknown (puzzle::ExactSolver's budget).
    void SetStateBudget(std::int64_t value) { stateBudget = value; }

    // Whether the search for level `levelIndex` is still running.
    bool IsSearching(int levelIndex) const { return searching == levelIndex; }
    // The answer for level `levelIndex`; none while it is searched or for another level.
    const Answer* AnswerFor(int levelIndex) const;
    // The fewest pours of level `levelIndex`; none while searching, for another level, or when the
    // search could not tell (it ran past its budget).
    std::optional<int> FewestPours(int levelIndex) const;
    // Each answer as it arrives (its level index).
    rx::Observable<int> OnAnswered() const { return onAnswered.AsObservable(); }

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    tasks::Task<> Search(int levelIndex, puzzle::ModelBoard start);

    LevelManager* levelManager = nullptr;
    std::int64_t stateBudget = puzzle::ExactSolver::DefaultStateBudget;
    std::optional<int> searching;
    std::optional<Answer> answer;
    rx::Subject<int> onAnswered;
};

}  // namespace brindlemoor::level
