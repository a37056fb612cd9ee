#include <gtest/gtest.h>

#include <memory>

#include "platform/rx/Timer.h"
#include "platform/settings/EngineSettings.h"
#include "platform/tasks/Tasks.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::testing {
namespace {

TEST(TestWorld, AdvanceLandsExactlyOnTheTargetTime) {
    TestWorld world(1.0 / 60.0);
    world.AdvanceMilliseconds(1000);
    EXPECT_NEAR(world.Time().unscaledTime, 1.0, 1e-9);
    EXPECT_EQ(world.Time().frameCount, 60);
    world.AdvanceMilliseconds(25);
    EXPECT_NEAR(world.Time().unscaledTime, 1.025, 1e-9);
    EXPECT_EQ(world.Time().frameCount, 62) << "one full step and one shortened step";
}

TEST(TestWorld, DelayEndsAtTheFrameItFallsDueIn) {
    TestWorld world(0.02);
    bool done = false;
    auto waiting = [&]() -> tasks::Task<> {
        co_await tasks::Delay(1000);
        done = true;
    };
    auto task = waiting();
    world.AdvanceMilliseconds(980);
    EXPECT_FALSE(done);
    world.AdvanceMilliseconds(20);
    EXPECT_TRUE(done);
    EXPECT_TRUE(task.IsDone());
}

TEST(TestWorld, TimersMoveWithHostTime) {
    TestWorld world(0.1);
    int fired = 0;
    auto subscription =
        rx::Timer(std::chrono::seconds(1), world.Timers()).Subscribe([&](rx::Unit) { ++fired; });
    world.AdvanceMilliseconds(900);
    EXPECT_EQ(fired, 0);
    world.AdvanceMilliseconds(100);
    EXPECT_EQ(fired, 1);
}

TEST(TestWorld, TweensMoveOnTheSameFrames) {
    TestWorld world(0.1);
    world.Engine().Scenes().CreateScene("Test");
    auto& bottle = world.Engine().CreateObject("Bottle");
    world.Tweens().PlayUnowned(
        tween::MoveTo(bottle.Transform(), {10, 0, 0}, 1.0, {.ease = tween::Ease::Linear}));
    world.AdvanceMilliseconds(500);
    EXPECT_NEAR(bottle.Transform().Position().x, 5, 1e-4);
    world.AdvanceMilliseconds(500);
    EXPECT_FLOAT_EQ(bottle.Transform().Position().x, 10);
}

TEST(TestWorld, ProjectContainerOffersTheFrameLoopServices) {
    TestWorld world;
    EXPECT_EQ(&world.Project().Resolve<tween::TweenManager>(), &world.Tweens());
    EXPECT_EQ(&world.Project().Resolve<rx::FrameScheduler>(), &world.Frames());
    // Components get timers that fire on the main thread, driven by the test's clock.
    EXPECT_EQ(&world.Project().Resolve<rx::TimerScheduler>(), &world.Runtime().Timers());
}

TEST(TestWorld, FollowsTheEngineSettingsAndStartsFromTheirDefaults) {
    settings::EngineSettings& settings = settings::EngineSettings::Process();
    {
        TestWorld paused;
        settings.TimeScale().SetValue(0);
        settings.TargetFrameRate().SetValue(30);
        paused.RunFrames(3);
        EXPECT_EQ(paused.Time().time, 0) << "a time scale of 0 stops game time";
        EXPECT_EQ(paused.Engine().TargetFrameRate(), 30);
    }
    TestWorld next;
    next.RunFrame();
    EXPECT_DOUBLE_EQ(next.Time().time, 0.02) << "the pause of the test before does not leak";
    EXPECT_EQ(next.Engine().TargetFrameRate(), -1);
    EXPECT_FLOAT_EQ(settings.TimeScale().Value(), 1);
}

TEST(TestWorld, WorldsDestroyedInTheOrderTheyWereMadeLeaveNoFreedRuntimeCurrent) {
    auto first = std::make_unique<TestWorld>();
    auto second = std::make_unique<TestWorld>();
    EXPECT_EQ(runtime::Runtime::Current(), &second->Runtime());
    first.reset();
    EXPECT_EQ(runtime::Runtime::Current(), &second->Runtime());
    second.reset();
    EXPECT_EQ(runtime::Runtime::Current(), nullptr);
}

TEST(TestWorld, LoadSceneRunsFramesUntilItIsActive) {
    TestWorld world;
    auto& scene = world.LoadScene("Game", [](engine::Scene& built) { built.CreateObject("Board"); });
    EXPECT_EQ(scene.Name(), "Game");
    ASSERT_EQ(scene.RootObjects().size(), 1u);
    EXPECT_EQ(scene.RootObjects()[0]->Name(), "Board");
}

}  // namespace
}  // namespace brindlemoor::testing
