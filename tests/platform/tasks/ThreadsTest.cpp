#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TaskFixture.h"
#include "platform/core/ThreadPool.h"
#include "platform/tasks/RunOnThreadPool.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace brindlemoor::tasks {
namespace {

class ThreadsTest : public TaskFixture {
protected:
    core::ThreadPool pool{2};
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ThreadsTest, PoolWorkRunsOffTheMainThreadAndResumesAtTheNextTick) {
    std::thread::id workThread;
    std::thread::id resumedOn;
    auto body = [&]() -> Task<int> {
        auto work = [&] {
            workThread = std::this_thread::get_id();
            return 4;
        };
        const int layers = co_await RunOnThreadPool(work, {}, pool);
        resumedOn = std::this_thread::get_id();
        co_return layers;
    };
    auto task = body();

    pool.WaitIdle();
    EXPECT_NE(workThread, mainThread);
    EXPECT_FALSE(task.IsDone()) << "finished work waits for the next Tick";

    Step();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 4);
    EXPECT_EQ(resumedOn, mainThread);
}

TEST_F(ThreadsTest, PoolWorkOwnsWhatItCapturesAndHandsBackItsResult) {
    auto body = []() -> Task<std::vector<int>> {
        auto work = [layers = std::vector<int>{3, 1, 2}]() mutable {
            std::sort(layers.begin(), layers.end());
            return layers;
        };
        co_return co_await RunOnThreadPool(work);  // the shared pool
    };
    auto task = body();
    core::ThreadPool::Shared().WaitIdle();
    Step();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ThreadsTest, AnErrorOfPoolWorkIsRethrownOnTheMainThread) {
    auto task = RunOnThreadPool([]() -> int { throw std::runtime_error("solver gave up"); }, {}, pool);
    pool.WaitIdle();
    Step();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(ThreadsTest, CancellingPoolWorkEndsTheTaskAndDropsTheLateResult) {
    CancellationSource source;
    TaskCompletionSource<> release;  // holds the worker until the task is cancelled
    auto work = [release] {
        while (!release.IsCompleted()) {
            std::this_thread::yield();
        }
        return std::string("late");
    };
    auto task = RunOnThreadPool(work, source.Token(), pool);

    source.Cancel();
    Step();
    EXPECT_TRUE(task.IsCanceled());
    release.SetResult();
    pool.WaitIdle();
    Step();
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST_F(ThreadsTest, ACompletionSourceSetFromAnotherThreadResumesItsAwaitersAtTheNextTick) {
    TaskCompletionSource<std::string> loaded;
    auto first = loaded.AsTask();
    auto second = loaded.AsTask();
    Step();

    std::thread loader([loaded]() mutable { EXPECT_TRUE(loaded.SetResult("record")); });
    loader.join();
    EXPECT_FALSE(loaded.SetResult("second set is ignored"));
    EXPECT_FALSE(first.IsDone());

    Step();
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(first.Result(), "record");
    EXPECT_EQ(second.Result(), "record");
    EXPECT_EQ(loaded.AsTask().Result(), "record") << "a completed source is awaited without a wait";
}

TEST_F(ThreadsTest, ACompletionSourceCarriesErrorsAndCancellation) {
    TaskCompletionSource<int> failed;
    TaskCompletionSource<> canceled;
    auto failing = failed.AsTask();
    auto cancelling = canceled.AsTask();
    failed.SetException(std::make_exception_ptr(std::runtime_error("no file")));
    canceled.SetCanceled();
    Step();
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_TRUE(cancelling.IsCanceled());
}

}  // namespace
}  // namespace brindlemoor::tasks
