#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::level {
class LevelManager;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::screens {

// The finished bottles celebrate as the level-completed view shows: from each bottle that holds a
// liquid a short burst of sparks in that liquid's colour, thrown up and falling away in the world
// while the board shrinks. None with reduced motion (views::Signals::ReducedMotion).
class CompletionCelebration : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr double BurstSeconds = 0.18;
    static constexpr double SparkLifetimeSeconds = 1.1;

    // Bursts under way, one per bottle that held a liquid.
    int BurstCount() const;

    void Inject(di::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    void Celebrate();
    tasks::Task<> EndBurst(engine::Handle<engine::GameObject> burst);

    level::LevelManager* levelManager = nullptr;
    views::Signals* signals = nullptr;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::screens
