#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TaskFixture.h"
#include "platform/core/AsyncScope.h"
#include "platform/log/CaptureSink.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/tasks/Tasks.h"

namespace brindlemoor::tasks {
namespace {

// Notes its own end, so a test sees which frames were destroyed and in what order.
struct Guard {
    std::vector<std::string>& log;
    std::string name;
    ~Guard() { log.push_back(name + " unwound"); }
};

Task<> WaitHolding(std::vector<std::string>& log, std::string name, double milliseconds) {
    Guard guard{log, name};
    co_await Delay(milliseconds);
    log.push_back(name + " done");
}

Task<> Outer(std::vector<std::string>& log, Task<>& heldElsewhere) {
    Guard guard{log, "outer"};
    Task<> unawaited = WaitHolding(log, "local", 1000);
    co_await WaitHolding(log, "child", 1000);
    co_await heldElsewhere;
    log.push_back("outer done");
}

class OwnedTasks : public TaskFixture {
protected:
    std::vector<std::string> log;
    core::AsyncScope scope;
};

// Ending the scope destroys the frame: the locals unwind there and then, the tasks it holds go with
// it, and their waits leave the scheduler. Nothing after the wait runs.
TEST_F(OwnedTasks, EndingTheScopeKillsTheTaskAndWhatItHolds) {
    Task<> held = WaitHolding(log, "held", 500);
    RunIn(scope, Outer(log, held), "Bottle");
    EXPECT_EQ(scheduler.PendingCount(), 3);
    scope.End();
    EXPECT_EQ(log, (std::vector<std::string>{"child unwound", "local unwound", "outer unwound"}));
    EXPECT_EQ(scheduler.PendingCount(), 1);  // the task held elsewhere is not the scope's
    EXPECT_EQ(scope.Count(), 0u);
    FramesUntil([&] { return held.IsDone(); });
    EXPECT_EQ(log.back(), "held unwound");  // and it does not resume the killed frame
}

TEST_F(OwnedTasks, AKilledTaskAwaitingAnotherDoesNotResumeWhenThatEnds) {
    Task<> held = WaitHolding(log, "held", 2000);
    RunIn(scope, Outer(log, held), "Bottle");
    FramesUntil([&] { return log.size() == 4; });  // child and local ended; outer awaits `held`
    scope.End();
    FramesUntil([&] { return held.IsDone(); });
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer done"), 0);
    EXPECT_EQ(log.back(), "held unwound");
}

// A destructor that starts cleanup work and forgets it, as a save on leaving might.
struct CleanupOnUnwind {
    std::vector<std::string>& log;
    ~CleanupOnUnwind() { ForgetUnowned(WaitHolding(log, "cleanup", 16), "Bottle"); }
};

Task<> HoldingCleanup(std::vector<std::string>& log) {
    CleanupOnUnwind cleanup{log};
    co_await Delay(1000);
}

TEST_F(OwnedTasks, ATaskForgottenWhileAFrameIsKilledRunsOn) {
    RunIn(scope, HoldingCleanup(log), "Bottle");
    scope.End();
    Step();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup done", "cleanup unwound"}));
}

Task<int> FailLater(int milliseconds) {
    co_await Delay(milliseconds);
    throw std::runtime_error("no room in the bottle");
}

TEST_F(OwnedTasks, ATaskThatEndsByItselfLeavesTheScopeAndLogsItsError) {
    log::ScopedCapture capture;
    RunIn(scope, WaitHolding(log, "pour", 32), "Bottle");
    RunIn(scope, FailLater(32), "Bottle");
    EXPECT_EQ(scope.Count(), 2u);
    Step();
    Step();
    EXPECT_EQ(scope.Count(), 0u);
    ASSERT_EQ(capture->Entries().size(), 1u);
    EXPECT_EQ(capture->Entries()[0].context, "Bottle");
    RunIn(scope, WaitHolding(log, "done at once", 0), "Bottle");  // finished already: nothing kept
    EXPECT_EQ(scope.Count(), 0u);
}

TEST_F(OwnedTasks, WhenAnyEndsWithTheFirstAndKillsTheOthers) {
    auto first = WhenAny(WaitHolding(log, "slow", 1000), WaitHolding(log, "fast", 32), Delay(500));
    FramesUntil([&] { return first.IsDone(); });
    EXPECT_EQ(first.Result(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"fast done", "fast unwound", "slow unwound"}));
    EXPECT_EQ(scheduler.PendingCount(), 0);

    std::vector<Task<int>> failing;
    failing.push_back(FailLater(16));
    failing.push_back(FailLater(1000));
    auto failed = WhenAny(std::move(failing));
    Step();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(scheduler.PendingCount(), 0);

    EXPECT_EQ(WhenAny(Delay(0), Delay(100)).Result(), 0u);  // one ended before the call
    EXPECT_THROW(WhenAny(std::vector<Task<>>{}).Result(), std::invalid_argument);
}

TEST_F(OwnedTasks, NextValueResumesInsideTheOnNextThatSendsIt) {
    rx::Subject<int> taps;
    auto tap = NextValue(taps.AsObservable());
    EXPECT_FALSE(tap.IsDone());
    taps.OnNext(3);
    EXPECT_TRUE(tap.IsDone());  // no frame in between
    EXPECT_EQ(tap.Result(), 3);
    EXPECT_FALSE(taps.HasObservers());

    rx::ReactiveProperty<int> coins(50);
    EXPECT_EQ(NextValue(coins.AsObservable()).Result(), 50);  // a property's current value
    auto change = NextValue(coins.AsObservable().Skip(1));
    coins.SetValue(60);
    EXPECT_EQ(change.Result(), 60);

    auto ended = NextValue(taps.AsObservable());
    taps.OnCompleted();
    EXPECT_TRUE(ended.IsCanceled());
}

// A pop-up destroyed without closing: whoever awaits its stream is not left waiting for ever.
TEST_F(OwnedTasks, NextValueIsCancelledWhenItsPublisherGoesOrIsGone) {
    auto closed = std::make_unique<rx::Subject<rx::Unit>>();
    const rx::Observable<rx::Unit> onClosed = closed->AsObservable();
    auto awaitingClose = [this](rx::Observable<rx::Unit> stream) -> Task<> {
        Guard guard{log, "waiter"};
        co_await NextValue(stream);
        log.push_back("closed");
    };
    auto waiting = awaitingClose(onClosed);
    closed.reset();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_EQ(log, (std::vector<std::string>{"waiter unwound"})) << "nothing after the wait ran";

    auto late = NextValue(onClosed);
    EXPECT_TRUE(late.IsCanceled()) << "a stream already gone ends the wait at once";
}

TEST_F(OwnedTasks, AKilledWaitForAValueUnsubscribes) {
    rx::Subject<int> taps;
    RunIn(scope, NextValue(taps.AsObservable()), "Tutorial");
    EXPECT_TRUE(taps.HasObservers());
    scope.End();
    EXPECT_FALSE(taps.HasObservers());
}

// The compiler refuses callables that g++ 12 would destroy twice inside a co_await expression.
struct Owning {
    std::string text;
    bool operator()() const { return text.empty(); }
};
static_assert(!detail::SafeInsideCoAwait<Owning>);
static_assert(detail::SafeInsideCoAwait<Owning&>);
static_assert(detail::SafeInsideCoAwait<decltype([] { return true; })>);

}  // namespace
}  // namespace brindlemoor::tasks
