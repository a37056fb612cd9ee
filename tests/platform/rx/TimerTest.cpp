#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThreadDoor.h"
#include "platform/core/ThreadPool.h"
#include "platform/log/CaptureSink.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/MainThreadTimerScheduler.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/rx/ThreadPoolTimerScheduler.h"
#include "platform/rx/Timer.h"

namespace brindlemoor::rx {
namespace {

using namespace std::chrono_literals;

TEST(ManualTimer, FiresOnceAtItsDueTimeThenEnds) {
    ManualTimerScheduler clock;
    std::vector<double> firedAt;
    int completions = 0;
    auto subscription =
        Timer(1s, clock).Subscribe([&](Unit) { firedAt.push_back(clock.Now()); }, [&] { ++completions; });
    clock.AdvanceBy(0.999);
    EXPECT_TRUE(firedAt.empty());
    clock.AdvanceBy(0.5);
    clock.AdvanceBy(5);
    EXPECT_EQ(firedAt, (std::vector<double>{1.0}));
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(clock.Now(), 6.499);
}

TEST(ManualTimer, DisposedBeforeItsTimeNeverFires) {
    ManualTimerScheduler clock;
    int fired = 0;
    auto subscription = Timer(1s, clock).Subscribe([&](Unit) { ++fired; });
    clock.AdvanceBy(0.5);
    subscription.Dispose();
    clock.AdvanceBy(10);
    EXPECT_EQ(fired, 0);
}

TEST(ManualTimer, FiresInDueOrderIncludingTimersStartedByTimers) {
    ManualTimerScheduler clock;
    std::vector<std::string> fired;
    CompositeSubscription timers;
    timers.Add(clock.Schedule(2s, [&] { fired.push_back("b@" + std::to_string(clock.Now())); }));
    timers.Add(clock.Schedule(1s, [&] {
        fired.push_back("a@" + std::to_string(clock.Now()));
        // Counts from the firing timer's own due time, not from where the advance ends.
        timers.Add(clock.Schedule(500ms, [&] { fired.push_back("c@" + std::to_string(clock.Now())); }));
    }));
    timers.Add(clock.Schedule(2s, [&] { fired.push_back("d@" + std::to_string(clock.Now())); }));
    clock.AdvanceTo(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@1.000000", "c@1.500000", "b@2.000000", "d@2.000000"}));
}

TEST(ManualTimer, BadTimesAreErrors) {
    ManualTimerScheduler clock;
    clock.AdvanceTo(2);
    EXPECT_THROW(clock.AdvanceTo(1), std::invalid_argument);
    EXPECT_THROW(clock.AdvanceBy(-0.1), std::invalid_argument);
    EXPECT_DOUBLE_EQ(clock.Now(), 2);
    EXPECT_THROW((void)clock.Schedule(Duration(std::nan("")), [] {}), std::invalid_argument);
}

TEST(ManualTimer, TimerWithANegativeDelayFiresAtTheNextAdvance) {
    ManualTimerScheduler clock;
    clock.AdvanceTo(5);
    double firedAt = -1;
    auto subscription = clock.Schedule(-1s, [&] { firedAt = clock.Now(); });
    EXPECT_EQ(firedAt, -1);  // never inside Schedule
    clock.AdvanceBy(0);
    EXPECT_EQ(firedAt, 5);
}

TEST(ThreadPoolTimer, FiresOnAPoolThread) {
    core::ThreadPool pool(1);
    std::promise<std::thread::id> poolThread;
    pool.Post([&] { poolThread.set_value(std::this_thread::get_id()); });
    ThreadPoolTimerScheduler scheduler(pool);

    std::promise<std::thread::id> firedOn;
    auto subscription =
        Timer(0s, scheduler).Subscribe([&](Unit) { firedOn.set_value(std::this_thread::get_id()); });
    EXPECT_EQ(firedOn.get_future().get(), poolThread.get_future().get());
}

TEST(ThreadPoolTimer, DisposedTimerNeverFiresAndShutdownDoesNotWaitForIt) {
    core::ThreadPool pool(1);
    std::atomic<int> fired = 0;
    {
        ThreadPoolTimerScheduler scheduler(pool);
        auto canceled = Timer(1h, scheduler).Subscribe([&](Unit) { ++fired; });
        auto pending = Timer(1h, scheduler).Subscribe([&](Unit) { ++fired; });
        canceled.Dispose();
    }  // joins the timer thread at once, dropping the pending hour-long timer
    pool.WaitIdle();
    EXPECT_EQ(fired, 0);
}

// The saver's pattern: a burst of delayed saves held in one composite; the first timer to fire
// clears the composite, its own subscription included, so the burst gives one save. The pool is
// held busy until the whole burst is scheduled, so timers that were already handed to the pool
// are canceled too.
TEST(ThreadPoolTimer, FirstTimerOfABurstClearsTheOthers) {
    core::ThreadPool pool(1);
    std::promise<void> release;
    pool.Post([future = release.get_future().share()] { future.wait(); });
    std::atomic<int> saves = 0;
    {
        ThreadPoolTimerScheduler scheduler(pool);
        CompositeSubscription pendingSaves;
        for (int i = 0; i < 3; ++i) {
            pendingSaves.Add(Timer(0s, scheduler).Subscribe([&](Unit) {
                pendingSaves.Clear();
                ++saves;
            }));
        }
        release.set_value();
        while (saves == 0) {
            std::this_thread::yield();  // waiting for the pool thread
        }
        pool.WaitIdle();
    }
    pool.WaitIdle();
    EXPECT_EQ(saves, 1);
}

TEST(ThreadPoolTimer, ActionThatThrowsIsLogged) {
    log::ScopedCapture capture;
    core::ThreadPool pool(1);
    ThreadPoolTimerScheduler scheduler(pool);
    auto subscription = scheduler.Schedule(0s, [] { throw std::runtime_error("disk full"); });
    // The timer thread hands the action to the pool; wait (boundedly, however loaded the machine
    // is) until the pool has run it.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!capture->Contains("disk full") && std::chrono::steady_clock::now() < giveUp) {
        pool.WaitIdle();
        std::this_thread::yield();
    }
    EXPECT_TRUE(capture->Contains(log::Level::Error, "A timer's action failed: disk full"));
}

// Disposing waits for an action already running on the pool, so what the action touches cannot be
// freed under it; from inside the action itself it does not wait.
TEST(ThreadPoolTimer, DisposingWaitsForAnActionThatIsRunning) {
    core::ThreadPool pool(1);
    ThreadPoolTimerScheduler scheduler(pool);
    std::promise<void> started;
    std::promise<void> proceed;
    std::atomic<bool> finished = false;
    Subscription subscription;
    subscription = scheduler.Schedule(0s, [&, go = proceed.get_future().share()] {
        started.set_value();
        go.wait();
        finished = true;
    });
    started.get_future().wait();
    std::atomic<bool> disposing = false;
    std::thread releaser([&] {
        while (!disposing) {
            std::this_thread::yield();
        }
        for (int i = 0; i < 1000; ++i) {
            std::this_thread::yield();  // give a Dispose that does not wait the time to return
        }
        proceed.set_value();
    });
    disposing = true;
    subscription.Dispose();
    EXPECT_TRUE(finished);
    releaser.join();

    std::promise<void> selfDisposed;
    Subscription self;
    std::mutex selfMutex;
    {
        std::lock_guard lock(selfMutex);
        self = scheduler.Schedule(0s, [&] {
            std::lock_guard inner(selfMutex);
            self.Dispose();
            selfDisposed.set_value();
        });
    }
    selfDisposed.get_future().wait();
}

// A component's timers: the clock's thread only posts, and the action runs where the main-thread
// queue is drained, unless it was disposed by then.
TEST(MainThreadTimer, ActionsRunWhereTheQueueIsDrainedAndNeverAfterDisposal) {
    ManualTimerScheduler clock;
    auto mainThread = std::make_shared<core::MainThreadQueue>();
    MainThreadTimerScheduler timers(clock, core::MainThreadDoor(mainThread));
    std::vector<std::string> fired;
    auto kept = Timer(1s, timers).Subscribe([&](Unit) { fired.push_back("kept"); });
    auto dropped = Timer(1s, timers).Subscribe([&](Unit) { fired.push_back("dropped"); });
    clock.AdvanceBy(1);
    EXPECT_TRUE(fired.empty());  // posted, not run
    dropped.Dispose();
    mainThread->Drain();
    EXPECT_EQ(fired, (std::vector<std::string>{"kept"}));
    clock.AdvanceBy(10);
    mainThread->Drain();
    EXPECT_EQ(fired.size(), 1u);
}

TEST(MainThreadTimer, DestroyingTheSchedulerEndsItsPendingTimers) {
    ManualTimerScheduler clock;
    auto mainThread = std::make_shared<core::MainThreadQueue>();
    int fired = 0;
    Subscription outliving;
    {
        MainThreadTimerScheduler timers(clock, core::MainThreadDoor(mainThread));
        outliving = Timer(1s, timers).Subscribe([&](Unit) { ++fired; });
    }
    clock.AdvanceBy(2);
    EXPECT_TRUE(mainThread->Empty());
    outliving.Dispose();  // harmless after the scheduler is gone
    EXPECT_EQ(fired, 0);
}

// With real pool timers: handlers run on the thread that drains the queue, and a scheduler destroyed
// while its timers are firing lets none of them reach the queue afterwards.
TEST(MainThreadTimer, PoolTimersReachTheMainThreadAndStopWithTheScheduler) {
    core::ThreadPool pool(2);
    ThreadPoolTimerScheduler clock(pool);
    auto mainThread = std::make_shared<core::MainThreadQueue>();
    std::vector<std::thread::id> firedOn;
    {
        MainThreadTimerScheduler timers(clock, core::MainThreadDoor(mainThread));
        CompositeSubscription pending;
        for (int i = 0; i < 50; ++i) {
            pending.Add(timers.Schedule(0s, [&] { firedOn.push_back(std::this_thread::get_id()); }));
        }
        // However loaded the machine is, the first one arrives well within the bound.
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (firedOn.empty() && std::chrono::steady_clock::now() < giveUp) {
            mainThread->Drain();
            std::this_thread::yield();
        }
    }  // some timers may be posting right now
    pool.WaitIdle();
    mainThread->Drain();  // what was posted before the end may still run, on this thread
    const std::size_t fired = firedOn.size();
    pool.WaitIdle();
    mainThread->Drain();
    EXPECT_EQ(firedOn.size(), fired);
    ASSERT_GT(fired, 0u);
    for (const std::thread::id& thread : firedOn) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

}  // namespace
}  // namespace brindlemoor::rx
