/*
 * Searches a level's start for its shortest win when the level starts and keeps one answer, that
 * of the level last searched. Awake hooks the level stream, Search works on a thread pool and
 * stores its result, and the getters read it by level index. The searching and answer fields
 * decide together whether a start needs a new search.
 */
#include "level/LevelMinimum.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/di/Container.h"
#include "platform/tasks/Tasks.h"
#include "puzzle/GlassDataUnit.h"

namespace brindlemoor::level {

const LevelMinimum::Answer* LevelMinimum::AnswerFor(int levelIndex) const {
    return answer.has_value() && answer->levelIndex == levelIndex ? &*answer : nullptr;
}

std::optional<int> LevelMinimum::FewestPours(int levelIndex) const {
    const Answer* found = AnswerFor(levelIndex);
    if (found == nullptr || found->winnability != puzzle::Winnability::Winnable) {
        return std::nullopt;
    }
    return static_cast<int>(found->line.size());
}

void LevelMinimum::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<LevelManager>();
}

void LevelMinimum::Awake() {
    Subscribe(levelManager->OnLevelStarted(), [this](const int& levelIndex) {
        if (AnswerFor(levelIndex) != nullptr || IsSearching(levelIndex)) {
            return;  // a restart: the start is the same
        }
        Run(Search(levelIndex, puzzle::ToModelBoard(levelManager->InstancesToData())));
    });
}

tasks::Task<> LevelMinimum::Search(int levelIndex, puzzle::ModelBoard start) {
    searching = levelIndex;
    answer.reset();
    // Board and budget are captured by value, so the pool thread touches no member.
    auto search = [board = std::move(start), budget = stateBudget] {
        puzzle::ExactSolver solver(budget);
        return solver.MinimumPours(board);
    };
    puzzle::ExactAnswer found;
    try {
        found = co_await tasks::RunOnThreadPool(search);
    } catch (const std::invalid_argument& error) {
        // The untouched result is still stored below, so a restart does not search again.
        kit::DebugFormat::LogError<LevelMinimum>(
            this, std::string("No search of the level's start: ") + error.what());
    }
    // Starting levels 3, 4 and 3 again runs two searches for 3: the first to end clears searching,
    // and the other is dropped here.
    if (searching != levelIndex) {
        co_return;  // another level started meanwhile
    }
    searching.reset();
    answer = Answer{levelIndex, found.winnability, std::move(found.line)};
    kit::DebugFormat::Log<LevelMinimum>(
        this, "Level " + std::to_string(levelIndex + 1) + " fewest pours: " +
                  (found.winnability == puzzle::Winnability::Winnable ? std::to_string(answer->line.size())
                                                                      : std::string("unknown")));
    // Sent after the answer is stored, so subscribers can read it.
    onAnswered.OnNext(levelIndex);
}

}  // namespace brindlemoor::level
