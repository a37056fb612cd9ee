#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Waits.h"

namespace brindlemoor::engine {
namespace {

// A game wait holds while the application is in the background, like a paused tween; a host-time
// wait goes on. 100 ms frames: 200 ms before the pause, a second paused, then 300 ms.
TEST(PausedWaits, ADelayHoldsWhileTheApplicationIsPausedAndARealtimeDelayGoesOn) {
    Engine engine;
    tasks::TaskScheduler scheduler(engine.Time());
    tasks::TaskScheduler::ScopedCurrent current(scheduler);
    engine.AddUpdateHook([&](const core::FrameTime& time) { scheduler.Tick(time); });

    auto game = tasks::Delay(500);
    auto host = tasks::DelayRealtime(500);
    for (int frame = 0; frame < 2; ++frame) {
        engine.RunFrame(0.1);
    }
    engine.SetApplicationPaused(true);
    for (int frame = 0; frame < 10; ++frame) {
        engine.RunFrame(0.1);
    }
    EXPECT_TRUE(host.IsDone());
    EXPECT_FALSE(game.IsDone());
    engine.SetApplicationPaused(false);
    engine.RunFrame(0.1);
    engine.RunFrame(0.1);
    EXPECT_FALSE(game.IsDone());
    engine.RunFrame(0.1);
    EXPECT_TRUE(game.IsDone());
}

}  // namespace
}  // namespace brindlemoor::engine
