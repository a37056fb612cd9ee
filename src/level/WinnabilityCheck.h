#pragma once

#include <memory>
#include <optional>

#include "kit/BaseScenelet.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Task.h"
#include "puzzle/ExactSolver.h"

namespace brindlemoor::level {

class LevelManager;

// Asks the exact search, off the main thread, whether the board can still be won each time a new
// position stands on it (LevelManager::OnBoardChanged): after every pour that lands, undo, rewind,
// added bottle, start and restart, on the board as it stands, added bottles included. One search
// runs at a time; an answer about a position the board has left since is dropped, and the board's
// newest position is searched next.
//
// Beside the LevelManager, on its object.
class WinnabilityCheck : public kit::BaseScenelet {
public:
    // Each answer about the board as it stands, as it arrives.
    rx::Observable<puzzle::Winnability> OnAnswer() const { return onAnswer.AsObservable(); }
    // The answer for the board as it stands; none while it is being searched.
    std::optional<puzzle::Winnability> Answer() const { return answer; }
    bool IsSearching() const { return searching; }

    void Awake() override;

private:
    void BoardChanged();
    tasks::Task<> Search();

    LevelManager* levelManager = nullptr;
    rx::Subject<puzzle::Winnability> onAnswer;
    std::optional<puzzle::Winnability> answer;
    // Counts the board's positions, so a search knows whether its answer is still about the board.
    int position = 0;
    bool searching = false;
    // Made by the first search, on its worker; lives on with a search still running there when the
    // component goes.
    std::shared_ptr<std::unique_ptr<puzzle::ExactSolver>> solver =
        std::make_shared<std::unique_ptr<puzzle::ExactSolver>>();
};

}  // namespace brindlemoor::level
