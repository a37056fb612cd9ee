#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "platform/core/ThreadPool.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace brindlemoor::core {
namespace {

TEST(ThreadPool, RunsEveryItemOffTheCallingThread) {
    ThreadPool pool(3);
    std::atomic<int> runs = 0;
    std::atomic<bool> ranOnCaller = false;
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 200; ++i) {
        pool.Post([&] {
            if (std::this_thread::get_id() == caller) {
                ranOnCaller = true;
            }
            ++runs;
        });
    }
    pool.WaitIdle();
    EXPECT_EQ(runs, 200);
    EXPECT_FALSE(ranOnCaller);
}

#ifdef __linux__
// The nice value of every worker that ran an item, for items posted to `pool`.
std::set<int> WorkerNiceValues(ThreadPool& pool) {
    std::mutex mutex;
    std::set<int> values;
    for (int i = 0; i < 20; ++i) {
        pool.Post([&] {
            const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
            const std::lock_guard lock(mutex);
            values.insert(nice);
        });
    }
    pool.WaitIdle();
    return values;
}

TEST(ThreadPool, BackgroundWorkersRunBelowTheCallersPriorityAndNormalOnesAtIt) {
    const int callers = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    ThreadPool background(2, ThreadPool::Priority::Background);
    ThreadPool normal(2);
    EXPECT_EQ(WorkerNiceValues(background), std::set<int>{19});
    EXPECT_EQ(WorkerNiceValues(normal), std::set<int>{callers});
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), callers);
}
#endif

TEST(ThreadPool, DestructorFinishesPostedWork) {
    std::atomic<int> runs = 0;
    {
        ThreadPool pool(1);
        for (int i = 0; i < 50; ++i) {
            pool.Post([&] { ++runs; });
        }
    }
    EXPECT_EQ(runs, 50);
}

TEST(ThreadPool, OneThreadRunsInPostingOrder) {
    ThreadPool pool(1);
    std::vector<int> order;
    for (int i = 0; i < 20; ++i) {
        pool.Post([&order, i] { order.push_back(i); });
    }
    pool.WaitIdle();
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(order[i], i);
    }
}

// Posts a follow-up to the pool when the work item that holds it lets go, as a completion
// handle captured by a work item does.
class PostsWhenReleased {
public:
    PostsWhenReleased(ThreadPool& target, std::atomic<int>& counter) : pool(target), runs(counter) {}
    ~PostsWhenReleased() {
        pool.Post([&counter = runs] { ++counter; });
    }
    PostsWhenReleased(const PostsWhenReleased&) = delete;
    PostsWhenReleased& operator=(const PostsWhenReleased&) = delete;

private:
    ThreadPool& pool;
    std::atomic<int>& runs;
};

TEST(ThreadPool, WorkWhoseCapturePostsOnReleaseDoesNotDeadlock) {
    ThreadPool pool(1);
    std::atomic<int> runs = 0;
    for (int i = 0; i < 10; ++i) {
        pool.Post([guard = std::make_shared<PostsWhenReleased>(pool, runs), &runs] { ++runs; });
    }
    pool.WaitIdle();
    EXPECT_EQ(runs, 20) << "every item and every follow-up its capture posted";
}

}  // namespace
}  // namespace brindlemoor::core
