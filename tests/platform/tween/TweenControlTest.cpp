#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "TweenClock.h"
#include "platform/core/AsyncScope.h"
#include "platform/log/CaptureSink.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/WhenAll.h"
#include "platform/tasks/WhenAny.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace brindlemoor::tween {
namespace {

// Completing, pausing, awaiting and scoping tweens.
struct TweenControl : TweenedValue {
    TweenSettings Recorded(int loops = 1) {
        return {.ease = Ease::Linear,
                .loops = loops,
                .onStart = Record("start"),
                .onStepComplete = Record("lap"),
                .onComplete = Record("complete"),
                .onKill = Record("kill")};
    }
};

TEST_F(TweenControl, CompleteFinishesAtOnceFiringEveryCallbackOnce) {
    TweenHandle counted = clock.manager.PlayUnowned(ValueTo(10, 1.0, Recorded(2)));
    clock.Step(0.25);
    counted.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "lap", "lap", "complete", "kill"}));
    EXPECT_FALSE(counted.IsActive());

    // Endless: the lap it is in ends, then the tween.
    events.clear();
    TweenHandle endless = clock.manager.PlayUnowned(ValueTo(20, 1.0, Recorded(-1)));
    clock.Step(1.5);
    endless.Complete();
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "lap", "lap", "complete", "kill"}));
    EXPECT_EQ(clock.manager.ActiveCount(), 0);

    // Not yet started (played this frame, or still in its delay): it starts and finishes.
    events.clear();
    TweenHandle fresh = clock.manager.PlayUnowned(ValueTo(30, 1.0, {.delay = 2, .onStart = Record("start")}));
    fresh.Complete();
    EXPECT_EQ(value, 30.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST_F(TweenControl, CompleteFromItsOwnCallbackFinishesOnceTheCallbackReturned) {
    TweenHandle handle;
    TweenSettings settings = Recorded(3);
    settings.onStepComplete = [&] {
        events.push_back("lap");
        handle.Complete();
    };
    handle = clock.manager.PlayUnowned(ValueTo(10, 1.0, std::move(settings)));
    clock.Step(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "lap", "lap", "lap", "complete", "kill"}));
}

TEST_F(TweenControl, APausedTweenHoldsAndItsTimeDoesNotCount) {
    TweenHandle handle = clock.manager.PlayUnowned(ValueTo(10, 1.0, {.ease = Ease::Linear}));
    clock.Step(0.25);
    handle.Pause();
    EXPECT_TRUE(handle.IsPaused());
    EXPECT_TRUE(handle.IsActive());
    clock.Step(5);
    EXPECT_NEAR(value, 2.5f, 1e-6);
    handle.Resume();
    clock.Step(0.5);
    EXPECT_NEAR(value, 7.5f, 1e-6);
    clock.Step(0.25);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(handle.IsPaused());
}

tasks::Task<bool> Await(TweenHandle handle, std::vector<std::string>& events) {
    const bool completed = co_await handle;
    events.push_back(completed ? "resumed completed" : "resumed killed");
    co_return completed;
}

// The awaiting task resumes in the moment the tween goes, right after its onKill: in the update it
// ends in, or inside the call that kills it.
TEST_F(TweenControl, AnAwaitedHandleResumesWhereTheTweenEnds) {
    auto finished = Await(clock.manager.PlayUnowned(ValueTo(10, 0.5, {.onKill = Record("kill")})), events);
    clock.Step(0.25);
    EXPECT_FALSE(finished.IsDone());
    clock.Step(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"kill", "resumed completed"}));
    EXPECT_TRUE(finished.Result());

    events.clear();
    TweenHandle handle = clock.manager.PlayUnowned(ValueTo(0, 0.5, {.onKill = Record("kill")}));
    auto killed = Await(handle, events);
    handle.Kill();
    EXPECT_EQ(events, (std::vector<std::string>{"kill", "resumed killed"}));
    EXPECT_FALSE(killed.Result());

    EXPECT_FALSE(Await(handle, events).Result());  // over already: at once
    EXPECT_FALSE(Await(TweenHandle(), events).Result());
}

// The first line a pop-up's author writes: a member handle awaited in a condition, in a task with no
// local variable. g++ 12 would resume it through garbage; it refuses to start instead.
struct Popup {
    TweenHandle hide;
    tasks::Task<bool> HideAndReport() {
        if (co_await hide) {
            co_return true;
        }
        co_return false;
    }
};

TEST_F(TweenControl, AMemberHandleAwaitedInAConditionRefusesToStart) {
    Popup popup{clock.manager.PlayUnowned(ValueTo(10, 0.5))};
    EXPECT_THROW(static_cast<void>(popup.HideAndReport()), std::logic_error);
    clock.Step(1);
    EXPECT_EQ(value, 10.0f);
}

// Tweens join WhenAll and WhenAny by their handles, beside tasks, with no adapter of the caller's.
TEST_F(TweenControl, TweensJoinWhenAllAndWhenAnyByTheirHandles) {
    TweenHandle fade = clock.manager.PlayUnowned(ValueTo(1, 0.5));
    TweenHandle slide = clock.manager.PlayUnowned(ValueTo(1, 1.0));
    auto both = tasks::WhenAll(fade, slide, Await(slide, events));
    auto first = tasks::WhenAny(slide, fade);
    clock.Step(0.5);
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(first.Result(), 1u);
    EXPECT_FALSE(both.IsDone());
    EXPECT_TRUE(slide.IsActive());  // the loser is no longer awaited there, yet plays on
    slide.Kill();
    ASSERT_TRUE(both.IsDone());
    EXPECT_EQ(both.Result(), std::make_tuple(true, false, false));
}

TEST_F(TweenControl, AKilledAwaitingTaskIsNotResumed) {
    TweenHandle handle = clock.manager.PlayUnowned(ValueTo(10, 0.5));
    core::AsyncScope owner;
    tasks::RunIn(owner, Await(handle, events), "Owner");
    owner.End();
    clock.Step(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenControl, TheOnKillOfItemsInASequenceFiresWhenTheSequenceGoes) {
    Sequence sequence({.onKill = Record("sequence kill")});
    sequence.Append(ValueTo(1, 0.5, {.onKill = Record("first kill")}))
        .Append(ValueTo(2, 0.5, {.onKill = Record("second kill")}));
    TweenHandle handle = clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(0.25);
    handle.Kill();
    EXPECT_EQ(events, (std::vector<std::string>{"first kill", "second kill", "sequence kill"}));
}

TEST_F(TweenControl, AScopeKillsItsTweensWithTheirOnKillWhenItEnds) {
    auto scope = std::make_unique<core::AsyncScope>();
    TweenHandle handle = clock.manager.Play(ValueTo(10, 1.0, {.onKill = Record("kill")}), *scope);
    clock.manager.Play(ValueTo(10, 0.1, {.onKill = Record("done")}), *scope);
    clock.Step(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
    EXPECT_EQ(scope->Count(), 1u);  // the finished one left the scope
    scope->End();
    EXPECT_EQ(events, (std::vector<std::string>{"done", "kill"}));
    EXPECT_FALSE(handle.IsActive());
    clock.manager.Play(ValueTo(10, 1.0, {.onKill = Record("late")}), *scope);
    EXPECT_EQ(events.back(), "late");  // played in an ended scope: killed at once
    scope.reset();
    clock.Step(1);
}

// Ended from inside an update (a callback destroys the owner), the owner is gone by the time the
// update removes the tween: its onKill, and those of its items, never run.
TEST_F(TweenControl, AScopeEndingInsideAnUpdateDropsItsTweensOnKill) {
    auto scope = std::make_unique<core::AsyncScope>();
    Sequence owned({.onKill = Record("sequence kill")});
    owned.Append(ValueTo(5, 1.0, {.onKill = Record("item kill")}));
    TweenHandle handle = clock.manager.Play(std::move(owned), *scope);
    clock.manager.PlayUnowned(ValueTo(1, 0.1, {.onComplete = [&] { scope.reset(); }}));
    clock.Step(0.2);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(events.empty());
}

// Errors that are not std::exceptions are caught too, and the manager goes on removing tweens.
TEST_F(TweenControl, CallbacksThrowingAnythingAreLoggedAndRemovalGoesOn) {
    log::ScopedCapture capture;
    clock.manager.PlayUnowned(ValueTo(1, 0.1, {.onKill = [] { throw 42; }}));
    clock.manager.PlayUnowned(
        ValueTo(1, 0.1, {.onComplete = [] { throw 42; }, .onKill = Record("killed after throw")}));
    clock.Step(0.2);
    EXPECT_EQ(clock.manager.ActiveCount(), 0);
    EXPECT_EQ(capture->Count("not a std::exception"), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"killed after throw"}));

    TweenHandle later = clock.manager.PlayUnowned(ValueTo(5, 1.0, {.onKill = Record("later kill")}));
    later.Kill();
    EXPECT_EQ(events.back(), "later kill");
    EXPECT_EQ(clock.manager.ActiveCount(), 0);
}

}  // namespace
}  // namespace brindlemoor::tween
