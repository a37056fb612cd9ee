#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TweenClock.h"
#include "platform/core/Math.h"
#include "platform/log/CaptureSink.h"
#include "platform/tween/Tween.h"

namespace brindlemoor::tween {
namespace {

using TweenPlay = TweenedValue;

TEST_F(TweenPlay, ValueFollowsTheCurveOnAFixedStepAndEndsExactly) {
    value = 0.1f;
    TweenHandle handle =
        clock.manager.PlayUnowned(ValueTo(0.7f, 1.0, {.ease = Ease::InQuad, .onComplete = Record("done")}));
    for (int frame = 0; frame < 5; ++frame) {
        clock.Step(0.1);
    }
    EXPECT_NEAR(value, 0.1f + 0.6f * 0.25f, 1e-6);
    EXPECT_TRUE(handle.IsActive());
    for (int frame = 0; frame < 5; ++frame) {
        clock.Step(0.1);
    }
    EXPECT_EQ(value, 0.7f);  // exactly, not a rounding step off
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(clock.manager.ActiveCount(), 0);
}

TEST_F(TweenPlay, VectorsAndColoursMoveComponentWise) {
    core::Vec3 position{1, 2, 3};
    core::Color color = core::Color::Clear();
    clock.manager.PlayUnowned(Tween::To<core::Vec3>([&] { return position; },
                                                    [&](core::Vec3 v) { position = v; }, core::Vec3{3, 2, -1},
                                                    1.0, {.ease = Ease::Linear}));
    clock.manager.PlayUnowned(Tween::To<core::Color>([&] { return color; }, [&](core::Color c) { color = c; },
                                                     core::Color::White(), 1.0, {.ease = Ease::Linear}));
    clock.Step(0.25);
    EXPECT_NEAR(position.x, 1.5f, 1e-6);
    EXPECT_NEAR(position.z, 2.0f, 1e-6);
    EXPECT_NEAR(color.a, 0.25f, 1e-6);
    clock.Step(1.0);
    EXPECT_EQ(position, (core::Vec3{3, 2, -1}));
    EXPECT_EQ(color, core::Color::White());
}

TEST_F(TweenPlay, ATweenPlayedDuringAFrameStartsCountingAtThatFramesTime) {
    clock.Step(0.1);
    clock.BeginFrame(0.1);  // frame 2 has begun, as when a component plays a tween in its update
    clock.manager.PlayUnowned(ValueTo(1, 0.5, {.ease = Ease::Linear}));
    clock.manager.Update(clock.time);
    EXPECT_EQ(value, 0.0f);
    for (int frame = 0; frame < 4; ++frame) {
        clock.Step(0.1);
    }
    EXPECT_NEAR(value, 0.8f, 1e-6);
    clock.Step(0.1);
    EXPECT_EQ(value, 1.0f);  // 0.5 s after the frame it was played in
}

TEST_F(TweenPlay, DelayWaitsBeforeStartAndCarriesItsLeftover) {
    TweenHandle handle = clock.manager.PlayUnowned(
        ValueTo(10, 1.0, {.ease = Ease::Linear, .delay = 0.5, .onStart = Record("start")}));
    clock.Step(0.3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(value, 0.0f);
    value = 2;  // the start value is read when the delay is over
    clock.Step(0.45);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_NEAR(value, 2 + 8 * 0.25f, 1e-5);
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenPlay, UnscaledTweensIgnoreTheTimeScale) {
    float other = 0;
    clock.manager.PlayUnowned(ValueTo(1, 1.0, {.ease = Ease::Linear, .unscaledTime = true}));
    clock.manager.PlayUnowned(Tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1.0));
    clock.time.timeScale = 0;
    clock.Step(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-6);
    EXPECT_EQ(other, 0.0f);
}

TEST_F(TweenPlay, SpeedBasedDurationComesFromTheDistanceAtTheStart) {
    clock.manager.PlayUnowned(ValueTo(
        10, 5.0, {.ease = Ease::Linear, .delay = 0.1, .speedBased = true, .onComplete = Record("done")}));
    value = 4;  // 6 units at 5 per second: 1.2 s once the delay is over
    clock.Step(0.1);
    clock.Step(0.6);
    EXPECT_NEAR(value, 7.0f, 1e-5);
    clock.Step(0.59);
    EXPECT_TRUE(events.empty());
    clock.Step(0.02);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenPlay, EndlessLoopRestartsAndSkipsWholeLapsOfAHugeFrame) {
    int laps = 0;
    TweenHandle handle = clock.manager.PlayUnowned(ValueTo(10, 1.0,
                                                           {.ease = Ease::Linear,
                                                            .loops = -1,
                                                            .onStepComplete = [&] { ++laps; },
                                                            .onComplete = Record("done")}));
    clock.Step(1.25);
    EXPECT_NEAR(value, 2.5f, 1e-5);  // restarted from 0 with the 0.25 s left over
    EXPECT_EQ(laps, 1);
    clock.Step(1000000.5);  // ends the running lap, skips the whole ones, lands 0.75 into a fresh one
    EXPECT_NEAR(value, 7.5f, 1e-3);
    EXPECT_EQ(laps, 2);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenPlay, AnEndlessLoopOfNoLengthLapsOncePerFrame) {
    int laps = 0;
    clock.manager.PlayUnowned(ValueTo(5, 0.0, {.loops = -1, .onStepComplete = [&] { ++laps; }}));
    clock.Step(1.0);
    clock.Step(0.0);
    EXPECT_EQ(laps, 2);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenPlay, CountedLoopsCarryLeftoverAndCompleteOnce) {
    int laps = 0;
    clock.manager.PlayUnowned(ValueTo(
        10, 1.0,
        {.ease = Ease::Linear, .loops = 3, .onStepComplete = [&] { ++laps; }, .onComplete = Record("done")}));
    clock.Step(2.5);
    EXPECT_NEAR(value, 5.0f, 1e-5);
    EXPECT_EQ(laps, 2);
    clock.Step(100);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenPlay, KillByHandleOrIdStopsWithoutCompleting) {
    float other = 0;
    TweenHandle byHandle = clock.manager.PlayUnowned(ValueTo(
        10, 1.0, {.ease = Ease::Linear, .onComplete = Record("complete a"), .onKill = Record("kill a")}));
    int camera = 0;  // any address is an id
    const auto otherTo = [&](float to) {
        return Tween::To<float>([&] { return other; }, [&](float v) { other = v; }, to, 1.0,
                                {.id = &camera, .onComplete = Record("complete b")});
    };
    TweenHandle first = clock.manager.PlayUnowned(otherTo(5));
    TweenHandle second = clock.manager.PlayUnowned(otherTo(6));
    TweenHandle named = clock.manager.PlayUnowned(ValueTo(3, 1.0, {.id = "named"}));
    clock.Step(0.5);

    byHandle.Kill();
    EXPECT_EQ(events, std::vector<std::string>{"kill a"});
    EXPECT_FALSE(byHandle.IsActive());
    EXPECT_EQ(clock.manager.Kill(&camera), 2);
    EXPECT_EQ(clock.manager.Kill(&camera), 0);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(named.IsActive());

    const float heldValue = value;
    const float heldOther = other;
    clock.Step(1.0);
    EXPECT_EQ(heldOther, other);  // stays where it was killed
    EXPECT_NE(heldValue, value);  // only "named" still moves value
    EXPECT_EQ(events, std::vector<std::string>{"kill a"});
    byHandle.Kill();  // a dead handle is harmless
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenPlay, ATweenMayKillItselfFromItsOwnCallback) {
    TweenHandle handle;
    int laps = 0;
    handle = clock.manager.PlayUnowned(ValueTo(10, 1.0,
                                               {.ease = Ease::Linear,
                                                .loops = 5,
                                                .onStepComplete =
                                                    [&] {
                                                        ++laps;
                                                        handle.Kill();
                                                    },
                                                .onComplete = Record("done"),
                                                .onKill = Record("kill")}));
    clock.Step(10);  // enough for every lap; the kill in the first lap ends it there
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
    EXPECT_EQ(clock.manager.ActiveCount(), 0);
}

TEST_F(TweenPlay, CallbacksMayKillAndPlayOtherTweens) {
    float later = 0;
    float fresh = 0;
    TweenHandle victim;
    TweenHandle started;
    clock.manager.PlayUnowned(
        ValueTo(1, 0.1, {.onComplete = [&] {
                    victim.Kill();
                    started = clock.manager.PlayUnowned(Tween::To<float>(
                        [&] { return fresh; }, [&](float v) { fresh = v; }, 1, 0.1, {.ease = Ease::Linear}));
                }}));
    victim = clock.manager.PlayUnowned(
        Tween::To<float>([&] { return later; }, [&](float v) { later = v; }, 1, 1.0));
    clock.Step(0.2);
    EXPECT_EQ(later, 0.0f);  // killed before its turn in the same update
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(fresh, 0.0f);  // played during the update: starts with the next one
    EXPECT_TRUE(started.IsActive());
    clock.Step(0.05);
    EXPECT_NEAR(fresh, 0.5f, 1e-6);
}

TEST_F(TweenPlay, ADestroyedTargetKillsItsTweenWithoutCallingItsSetterAgain) {
    bool alive = true;
    int writes = 0;
    TweenHandle handle = clock.manager.PlayUnowned(
        Tween::To<float>([&] { return value; }, [&](float v) { value = v, ++writes; }, 1, 1.0,
                         {.onComplete = Record("done"), .onKill = Record("kill")})
            .BindTarget([&] { return alive; }));
    clock.Step(0.1);
    EXPECT_EQ(writes, 1);
    alive = false;
    EXPECT_FALSE(handle.IsActive());  // at once, like the target's own handles
    clock.Step(1.0);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
    EXPECT_EQ(clock.manager.ActiveCount(), 0);
}

TEST_F(TweenPlay, AThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
    log::ScopedCapture capture;
    float other = 0;
    clock.manager.PlayUnowned(ValueTo(1, 0.1, {.onComplete = [] { throw std::runtime_error("broken"); }}));
    clock.manager.PlayUnowned(Tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 0.1));
    clock.Step(0.2);
    EXPECT_TRUE(capture->Contains(log::Level::Error, "broken"));
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(clock.manager.ActiveCount(), 0);
}

TEST_F(TweenPlay, BadSettingsAreRefusedWhenTheTweenIsMade) {
    EXPECT_THROW(ValueTo(1, -1), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, 1, {.delay = -0.5}), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, 1, {.loops = 0}), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, 0, {.speedBased = true}), std::invalid_argument);
    Tween tween = ValueTo(1, 1);
    clock.manager.PlayUnowned(std::move(tween));
    EXPECT_THROW(clock.manager.PlayUnowned(std::move(tween)), std::logic_error);  // NOLINT: testing reuse
}

}  // namespace
}  // namespace brindlemoor::tween
