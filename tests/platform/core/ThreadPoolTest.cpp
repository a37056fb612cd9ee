#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

#include "platform/core/ThreadPool.h"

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
