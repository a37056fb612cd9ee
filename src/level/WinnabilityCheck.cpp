/*
 * Keeps one verdict in step with a changing board by counting positions. Each board change raises
 * the count and clears the answer, and a single coroutine loops until a search ends on the count
 * it began with. The pool lambda gets copies of the start board and the pours and shares just the
 * solver slot, so the board can move on while it runs.
 */
#include "level/WinnabilityCheck.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "level/BoardPosition.h"
#include "level/LevelManager.h"
#include "platform/tasks/Tasks.h"

namespace brindlemoor::level {

void WinnabilityCheck::Awake() {
    levelManager = GetComponent<LevelManager>();
    if (levelManager == nullptr) {
        throw std::logic_error("WinnabilityCheck needs a LevelManager on its object");
    }
    Subscribe(levelManager->OnBoardChanged(), [this](const rx::Unit&) { BoardChanged(); });
}

void WinnabilityCheck::BoardChanged() {
    ++position;
    answer.reset();
    // A running search notices the raised count and goes round again, so the solver slot never has
    // two workers.
    if (!searching) {
        Run(Search());
    }
}

tasks::Task<> WinnabilityCheck::Search() {
    searching = true;
    while (true) {
        const int searched = position;
        const std::vector<puzzle::History::Data> pours(levelManager->History().queue.begin(),
                                                       levelManager->History().queue.end());
        auto search = [slot = solver, start = levelManager->StartBoard(), pours] {
            if (*slot == nullptr) {
                *slot = std::make_unique<puzzle::ExactSolver>();
            }
            return (*slot)->IsWinnable(PlayPours(start, pours)).winnability;
        };
        puzzle::Winnability verdict = puzzle::Winnability::Unknown;
        try {
            verdict = co_await tasks::RunOnThreadPool(search);
        } catch (const tasks::OperationCanceled&) {
            throw;
        } catch (const std::exception& error) {
            kit::DebugFormat::LogError<WinnabilityCheck>(
                this, std::string("The board could not be searched: ") + error.what());
        }
        // With position 4 at the start and two pours meanwhile, 4 no longer equals 6: the verdict
        // is dropped and position 6 searched.
        if (searched == position) {
            // Cleared before the answer goes out, so a subscriber that changes the board in its
            // handler starts a new search.
            searching = false;
            answer = verdict;
            onAnswer.OnNext(verdict);
            co_return;
        }
    }
}

}  // namespace brindlemoor::level
