#include "platform/tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "TaskFixture.h"
#include "platform/log/CaptureSink.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/Waits.h"
#include "platform/tasks/WhenAll.h"

namespace brindlemoor::tasks {
namespace {

using TaskTest = TaskFixture;

Task<int> ValueAfterFrames(int value, int frames) {
    co_await DelayFrames(frames);
    co_return value;
}

Task<> FailAfterFrames(int frames, std::string message) {
    co_await DelayFrames(frames);
    throw std::runtime_error(message);
}

Task<> SetAfterFrames(int frames, bool& flag) {
    co_await DelayFrames(frames);
    flag = true;
}

TEST_F(TaskTest, AwaitingAnotherTaskGivesItsResult) {
    auto sumBody = []() -> Task<int> {
        auto first = ValueAfterFrames(2, 1);
        auto second = ValueAfterFrames(3, 2);
        co_return co_await first + co_await second;
    };
    auto sum = sumBody();
    Step();
    EXPECT_FALSE(sum.IsDone());
    Step();
    ASSERT_TRUE(sum.IsDone());
    EXPECT_EQ(sum.Result(), 5);
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotSuspend) {
    auto ready = []() -> Task<std::unique_ptr<int>> { co_return std::make_unique<int>(7); };
    auto outerBody = [&]() -> Task<int> { co_return *co_await ready(); };
    auto outer = outerBody();
    ASSERT_TRUE(outer.IsDone());
    EXPECT_EQ(outer.Result(), 7);
}

TEST_F(TaskTest, AwaitingRethrowsTheErrorOfTheAwaitedTask) {
    std::string caught;
    auto outerBody = [&]() -> Task<> {
        try {
            co_await FailAfterFrames(1, "pour refused");
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    };
    auto outer = outerBody();
    Step();
    EXPECT_EQ(caught, "pour refused");
    EXPECT_TRUE(outer.IsDone());
    EXPECT_FALSE(outer.IsFaulted());
}

TEST_F(TaskTest, ResultOfAnUnfinishedTaskIsAClearError) {
    auto task = ValueAfterFrames(1, 1);
    EXPECT_THROW(task.Result(), std::logic_error);
}

TEST_F(TaskTest, AnUnhandledErrorFaultsTheTaskAndResultRethrowsIt) {
    auto task = FailAfterFrames(1, "no bottle");
    Step();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(task.IsCanceled());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, DroppingTheHandleOfARunningTaskLetsItRunToTheEndAndFreeItself) {
    int destroyed = 0;
    bool finished = false;
    auto body = [&]() -> Task<> {
        DestructionCounter counter{&destroyed};
        co_await DelayFrames(2);
        finished = true;
    };
    { auto task = body(); }
    EXPECT_EQ(destroyed, 0);
    Step();
    Step();
    EXPECT_TRUE(finished);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST_F(TaskTest, ForgetLogsTheErrorWithItsContext) {
    log::ScopedCapture capture;
    ForgetUnowned(FailAfterFrames(1, "save failed"), "LevelManager");
    EXPECT_TRUE(capture->Entries().empty());
    Step();
    const auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, log::Level::Error);
    EXPECT_EQ(entries[0].text, "save failed");
    EXPECT_EQ(entries[0].context, "LevelManager");
}

TEST_F(TaskTest, ForgetOfATaskThatAlreadyFailedLogsAtOnce) {
    log::ScopedCapture capture;
    ForgetUnowned(FailAfterFrames(0, "bad level"), "ScreenGame");
    EXPECT_TRUE(capture->Contains(log::Level::Error, "bad level"));
}

TEST_F(TaskTest, ForgetOfACancelledOrSuccessfulTaskLogsNothing) {
    log::ScopedCapture capture;
    CancellationSource source;
    ForgetUnowned(Delay(100, source.Token()), "cancelled");
    ForgetUnowned(ValueAfterFrames(1, 1), "fine");
    source.Cancel();
    Step();
    Step();
    EXPECT_TRUE(capture->Entries().empty());
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST_F(TaskTest, AnErrorNobodyReadIsLoggedWhenTheHandleGoes) {
    log::ScopedCapture capture;
    {
        auto task = FailAfterFrames(1, "lost error");
        Step();
        EXPECT_TRUE(task.IsFaulted());
    }
    EXPECT_TRUE(capture->Contains(log::Level::Error, "lost error"));

    capture.Sink().Clear();
    {
        auto task = FailAfterFrames(1, "read error");
        Step();
        EXPECT_THROW(task.Result(), std::runtime_error);
    }
    EXPECT_TRUE(capture->Entries().empty());
}

// A pop-up that awaits its own member tasks. The first four await inside a condition and declare no
// local variable, which g++ 12 lays out wrongly: such a task must refuse to start rather than resume
// through garbage. The last names the result first and runs.
struct Dialog {
    Task<bool> confirmed = Confirm();
    Task<int> choice = ValueAfterFrames(2, 1);

    static Task<bool> Confirm() {
        co_await DelayFrames(1);
        co_return true;
    }
    Task<int> InIf() {
        if (co_await confirmed) {
            co_return 1;
        }
        co_return 0;
    }
    Task<int> Negated() {
        if (!co_await confirmed) {
            co_return 0;
        }
        co_return 1;
    }
    Task<int> InWhile() {
        while (co_await confirmed) {
            co_return 1;
        }
        co_return 0;
    }
    Task<int> InSwitch() {
        switch (co_await choice) {
            case 2:
                co_return 1;
            default:
                co_return 0;
        }
    }
    Task<int> Named() {
        const bool ok = co_await confirmed;
        co_return ok ? 1 : 0;
    }
};

TEST_F(TaskTest, ATaskAwaitingInAConditionWithoutLocalsRefusesToStart) {
    for (auto form : {&Dialog::InIf, &Dialog::Negated, &Dialog::InWhile, &Dialog::InSwitch}) {
        Dialog dialog;
        EXPECT_THROW(
            {
                try {
                    auto refused = (dialog.*form)();
                } catch (const std::logic_error& error) {
                    EXPECT_NE(std::string(error.what()).find("Name the result first"), std::string::npos);
                    throw;
                }
            },
            std::logic_error);
        Step();
    }
    Dialog dialog;
    auto named = dialog.Named();
    EXPECT_EQ(FramesUntil([&] { return named.IsDone(); }), 1);
    EXPECT_EQ(named.Result(), 1);
}

TEST_F(TaskTest, WhenAllGivesResultsInOrderOnceAllEnded) {
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueAfterFrames(1, 3));
    tasks.push_back(ValueAfterFrames(2, 1));
    tasks.push_back(ValueAfterFrames(3, 2));
    auto all = WhenAll(std::move(tasks));
    EXPECT_EQ(FramesUntil([&] { return all.IsDone(); }), 3);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskThenRethrowsTheFirstError) {
    bool slowFinished = false;
    std::vector<Task<>> tasks;
    tasks.push_back(FailAfterFrames(1, "first"));
    tasks.push_back(SetAfterFrames(3, slowFinished));
    auto all = WhenAll(std::move(tasks));
    EXPECT_EQ(FramesUntil([&] { return all.IsDone(); }), 3);
    EXPECT_TRUE(slowFinished);
    EXPECT_THROW(all.Result(), std::runtime_error);
}

// Tasks of different result types join one WhenAll: a tuple of their results in the order given, with
// std::monostate for a task that gives nothing; nothing at all when none gives anything.
TEST_F(TaskTest, AVariadicWhenAllGivesATupleOnceAllEnded) {
    bool flagged = false;
    auto mixed = WhenAll(ValueAfterFrames(4, 3), SetAfterFrames(1, flagged), ValueAfterFrames(5, 2));
    static_assert(std::is_same_v<decltype(mixed), Task<std::tuple<int, std::monostate, int>>>);
    EXPECT_EQ(FramesUntil([&] { return mixed.IsDone(); }), 3);
    EXPECT_TRUE(flagged);
    EXPECT_EQ(std::get<0>(mixed.Result()), 4);
    EXPECT_EQ(std::get<2>(mixed.Result()), 5);

    bool first = false;
    bool second = false;
    auto plain = WhenAll(SetAfterFrames(2, first), SetAfterFrames(1, second));
    static_assert(std::is_same_v<decltype(plain), Task<>>);
    EXPECT_EQ(FramesUntil([&] { return plain.IsDone(); }), 2);
    EXPECT_TRUE(first && second);
    EXPECT_NO_THROW(plain.Result());

    // Every task ends before the first failure in the order given is rethrown.
    auto failing = WhenAll(ValueAfterFrames(1, 3), FailAfterFrames(2, "second"), FailAfterFrames(1, "third"));
    EXPECT_EQ(FramesUntil([&] { return failing.IsDone(); }), 3);
    try {
        failing.Result();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "second");
    }
}

}  // namespace
}  // namespace brindlemoor::tasks
