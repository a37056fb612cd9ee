#include "platform/tasks/Waits.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TaskFixture.h"

namespace brindlemoor::tasks {
namespace {

using WaitsTest = TaskFixture;

TEST_F(WaitsTest, ResumesOnlyInsideTick) {
    std::vector<int> steps;
    auto body = [&]() -> Task<> {
        steps.push_back(1);
        co_await NextFrame();
        steps.push_back(2);
    };
    auto task = body();
    EXPECT_EQ(steps, std::vector<int>{1}) << "runs eagerly up to the first wait";
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(scheduler.PendingCount(), 1);

    Step();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

struct DelayCase {
    double frameMilliseconds;
    double delayMilliseconds;
    int expectedFrames;
};

class DelayDueTest : public TaskFixture, public ::testing::WithParamInterface<DelayCase> {};

// A wait of N ms that begins at time s is due at the first Tick with time >= s + N / 1000.
TEST_P(DelayDueTest, EndsAtTheFirstTickAtOrPastTheDueTime) {
    const auto [frame, delay, expected] = GetParam();
    bool done = false;
    // The wait is copied by name: clang 14 (the web build's) cannot capture a structured binding.
    auto body = [&, milliseconds = delay]() -> Task<> {
        co_await NextFrame();  // like a pour that ends in a Tick: the delay counts from that Tick's time
        co_await Delay(milliseconds);
        done = true;
    };
    auto task = body();
    Step(frame);
    EXPECT_EQ(FramesUntil([&] { return done; }, frame), expected);
}

INSTANTIATE_TEST_SUITE_P(FixedSteps, DelayDueTest,
                         ::testing::Values(DelayCase{16, 1000, 63},   // 62.5 frames round up
                                           DelayCase{10, 1000, 100},  // the float sum of 100 steps counts
                                           DelayCase{20, 1000, 50}, DelayCase{16, 16, 1},
                                           DelayCase{16, 17, 2}, DelayCase{100, 500, 5}));

TEST_F(WaitsTest, DelayOfZeroEndsAtOnceWithoutSuspending) {
    auto task = Delay(0);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST_F(WaitsTest, TimeScaleZeroHoldsGameTimeButNotRealtime) {
    bool gameDone = false;
    bool realDone = false;
    auto gameBody = [&]() -> Task<> {
        co_await Delay(100);
        gameDone = true;
    };
    auto game = gameBody();
    auto realBody = [&]() -> Task<> {
        co_await DelayRealtime(100);
        realDone = true;
    };
    auto real = realBody();

    time.timeScale = 0;
    for (int i = 0; i < 20; ++i) {
        Step(10);
    }
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);

    time.timeScale = 2;  // 50 ms of host time make the 100 ms of game time
    EXPECT_EQ(FramesUntil([&] { return gameDone; }, 10), 5);
}

TEST_F(WaitsTest, FrameWaitsCountTicks) {
    Step();
    std::vector<std::int64_t> resumedAt;
    auto body = [&]() -> Task<> {
        co_await NextFrame();
        resumedAt.push_back(time.frameCount);
        co_await DelayFrames(3);
        resumedAt.push_back(time.frameCount);
        co_await DelayFrames(0);  // nothing to wait for
        resumedAt.push_back(time.frameCount);
    };
    auto task = body();
    FramesUntil([&] { return task.IsDone(); });
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{2, 5, 5}));
}

TEST_F(WaitsTest, WaitUntilChecksAtOnceThenAtEachTick) {
    int checks = 0;
    bool open = false;
    auto task = WaitUntil([&] {
        ++checks;
        return open;
    });
    EXPECT_EQ(checks, 1);
    Step();
    Step();
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(task.IsDone());

    open = true;  // set outside a Tick: noticed at the next one
    EXPECT_FALSE(task.IsDone());
    Step();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(checks, 4);

    EXPECT_TRUE(WaitUntil([] { return true; }).IsDone());
}

TEST_F(WaitsTest, AnErrorOfTheConditionEndsTheWaitWithIt) {
    bool fail = false;
    auto task = WaitUntil([&] {
        if (fail) {
            throw std::runtime_error("broken condition");
        }
        return false;
    });
    fail = true;
    Step();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(WaitsTest, WaitsThatEndInOneTickResumeInTheOrderTheyBegan) {
    std::vector<char> order;
    auto waitThen = [&](double milliseconds, char name) -> Task<> {
        co_await Delay(milliseconds);
        order.push_back(name);
    };
    auto a = waitThen(30, 'a');
    auto b = waitThen(10, 'b');
    auto c = waitThen(20, 'c');
    Step(50);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
}

TEST(WaitsWithFrameClockTest, WaitBegunBeforeThisFramesTickCountsFromThisFrame) {
    // The engine advances its clock first, runs component updates, then ticks the scheduler.
    core::FrameTime engineTime;
    TaskScheduler scheduler(engineTime);
    TaskScheduler::ScopedCurrent current(scheduler);
    auto runFrame = [&](auto&& update) {
        engineTime.frameCount += 1;
        engineTime.deltaTime = engineTime.unscaledDeltaTime = 0.016;
        engineTime.time += 0.016;
        engineTime.unscaledTime += 0.016;
        update();
        scheduler.Tick(engineTime);
    };

    std::optional<Task<>> nextFrame;
    std::optional<Task<>> delay;
    runFrame([] {});
    runFrame([&] {
        nextFrame = NextFrame();
        delay = Delay(32);
    });
    EXPECT_FALSE(nextFrame->IsDone()) << "the frame in which the wait began does not count";
    runFrame([] {});
    EXPECT_TRUE(nextFrame->IsDone());
    EXPECT_FALSE(delay->IsDone());
    runFrame([] {});
    EXPECT_TRUE(delay->IsDone());
}

TEST(WaitsWithoutSchedulerTest, AwaitingAWaitIsAClearError) {
    ASSERT_EQ(TaskScheduler::Current(), nullptr);
    auto task = Delay(100);
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("TaskScheduler"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace brindlemoor::tasks
