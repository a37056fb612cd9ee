/*
 * Keeps a running count for the level in play from LevelManager's events, and turns it into a
 * record when the level is won. The win copies the count and hands it to Record, which waits for
 * the search of the fewest pours, completes the copy, stores it in the user data and announces it.
 * Inject must run before Awake, which subscribes through the manager it resolves.
 */
#include "level/SolveTally.h"

#include <string>

#include "data/SolveRecords.h"
#include "level/LevelManager.h"
#include "level/LevelMinimum.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"

namespace brindlemoor::level {

SolveTally& SolveTally::AddTo(engine::GameObject& board) {
    LevelMinimum& minimum = board.AddComponent<LevelMinimum>();
    SolveTally& tally = board.AddComponent<SolveTally>();
    tally.levelMinimum = engine::HandleOf(minimum);
    return tally;
}

void SolveTally::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    levelManager = &resolver.Resolve<LevelManager>();
}

void SolveTally::Awake() {
    Subscribe(levelManager->OnLevelLoadingStarted(), [this](const int& levelIndex) {
        // Loading the same level again before a win keeps the count; after a win it starts from
        // zero. Events carry an index from 0 while `level` counts from 1, so index 4 is level 5.
        if (solved || current.level != levelIndex + 1) {
            current = Solve{};
            current.level = levelIndex + 1;
            solved = false;
        }
    });
    Subscribe(levelManager->OnUndo(), [this](const int&) { ++current.undos; });
    Subscribe(levelManager->OnHintSearchStarted(), [this](const int&) { ++current.hints; });
    Subscribe(levelManager->OnEmptyBottleAdded(), [this](const int&) { ++current.extraBottles; });
    Subscribe(levelManager->OnAutoCompletionStarted(), [this](const int&) { ++current.skips; });
    // A rewind that took back no pours isn't counted.
    Subscribe(levelManager->OnRewound(), [this](const int& pours) {
        if (pours > 0) {
            CountRewind();
        }
    });
    Subscribe(levelManager->OnLevelCompleted(), [this](const int& levelIndex) {
        // Only the first win since the count began is recorded, and only for the level being
        // counted.
        if (solved || current.level != levelIndex + 1) {
            return;
        }
        solved = true;
        // A copy, so that loading another level can reset `current` while Record still waits. The
        // pours are also read now, as the history belongs to the level in play.
        Solve solve = current;
        solve.pours = static_cast<std::int32_t>(levelManager->History().queue.size());
        Run(Record(levelIndex, solve));
    });
}

tasks::Task<> SolveTally::Record(int levelIndex, Solve solve) {
    // A missing LevelMinimum counts as an answer too, or the wait would not end.
    auto answered = [this, levelIndex] {
        const LevelMinimum* minimum = levelMinimum.Get();
        return minimum == nullptr || !minimum->IsSearching(levelIndex);
    };
    co_await tasks::WaitUntil(answered);
    const LevelMinimum* minimum = levelMinimum.Get();
    const std::optional<int> fewest = minimum != nullptr ? minimum->FewestPours(levelIndex) : std::nullopt;
    // -1 stands for an unknown minimum, and such a solve is not marked as at the minimum.
    solve.fewestPours = fewest.value_or(-1);
    // With an extra bottle a line may be shorter than the fewest pours from the level's start.
    solve.atMinimum = fewest.has_value() && solve.skips == 0 && solve.pours <= *fewest;
    kit::DebugFormat::Log<SolveTally>(
        this, "Level " + std::to_string(solve.level) + " solved in " + std::to_string(solve.pours) +
                  " pours, fewest " + std::to_string(solve.fewestPours) +
                  (solve.atMinimum ? ", at the minimum" : "") + (data::IsCleanSolve(solve) ? ", clean" : ""));
    // Set before the announcement below, so that its subscribers already find this solve in
    // LastSolve.
    lastSolve = solve;
    // The solve is captured by value because this may run after the coroutine has ended; the
    // announcement doesn't wait for the save.
    userData->DoWhenLoaded([this, solve](const std::shared_ptr<data::UserData::SaveData>& record) {
        data::PutLevelSolve(*record, solve);
        Run(userData->Save());
    });
    onSolveRecorded.OnNext(solve);
}

}  // namespace brindlemoor::level
