#pragma once

#include <optional>

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "level/LevelMinimum.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::level {

class LevelManager;

// Counts what helped the player on the level in play (undos, hints, extra bottles, skips, rewinds)
// and, at the win, keeps the solve as the level's record (data::PutLevelSolve), saved at once, with
// the pours on the final line and whether they were the fewest possible. The count goes on across
// restarts and a return to the same level from the main screen; a new level starts it afresh. Lives
// beside the level controller and LevelMinimum.
class SolveTally : public kit::BaseScenelet, public di::Injectable {
public:
    using Solve = data::UserData::LevelSolveData;

    // Adds the search of each level's fewest pours and the tally to the board, the object of the
    // level controller; screens find them there.
    static SolveTally& AddTo(engine::GameObject& board);

    LevelMinimum* Minimum() const { return levelMinimum.Get(); }

    // The level in play so far; `level` is its number, `pours` stays 0 until the win.
    const Solve& Current() const { return current; }
    // A rewind of the board to a position from which it can still be won.
    void CountRewind() { ++current.rewinds; }
    // The last solve recorded, once its minimum is known.
    const std::optional<Solve>& LastSolve() const { return lastSolve; }
    rx::Observable<Solve> OnSolveRecorded() const { return onSolveRecorded.AsObservable(); }

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    tasks::Task<> Record(int levelIndex, Solve solve);

    data::UserData* userData = nullptr;
    LevelManager* levelManager = nullptr;
    engine::Handle<LevelMinimum> levelMinimum;
    Solve current;
    bool solved = false;  // the level counted in `current` was won
    std::optional<Solve> lastSolve;
    rx::Subject<Solve> onSolveRecorded;
};

}  // namespace brindlemoor::level
