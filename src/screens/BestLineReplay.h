#pragma once

#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/tasks/Task.h"
#include "platform/views/Signals.h"
#include "puzzle/History.h"

namespace brindlemoor::level {
class LevelManager;
}

namespace brindlemoor::screens {

class ScreenGameCompleted;

// "GameCompleted"/"WatchBest": the level-completed view steps aside and the level controller plays
// a shortest line from the level's start (level::LevelMinimum's) under the automatic play's
// controls; when it ends, however it ends, the completed view shows again as it was, with no new
// solve counted and the level not advanced again. Listens while enabled.
class BestLineReplay : public kit::BaseScenelet, public di::Injectable {
public:
    void SetCompletedScreen(ScreenGameCompleted& screen) { completed = engine::HandleOf(screen); }
    bool IsReplaying() const { return replaying; }

    void Inject(di::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    void OnWatchBest();
    tasks::Task<> Replay(std::vector<puzzle::History::Data> line);

    engine::Handle<ScreenGameCompleted> completed;
    level::LevelManager* levelManager = nullptr;
    views::Signals* signals = nullptr;
    bool replaying = false;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::screens
