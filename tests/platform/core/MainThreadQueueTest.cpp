#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::core {
namespace {

TEST(MainThreadQueue, RunsPostedWorkInOrderOnDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] { order.push_back(1); });
    queue.Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        queue.Post([&] { ++runs; });
    });
    queue.Drain();
    EXPECT_EQ(runs, 1);
    queue.Drain();
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, FailingItemIsLoggedAndTheRestStillRun) {
    log::ScopedCapture capture;
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([] { throw std::runtime_error("broken item"); });
    queue.Post([&] { ++runs; });
    queue.Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(capture->Contains(log::Level::Error, "broken item"));
}

TEST(MainThreadQueue, AcceptsWorkFromOtherThreads) {
    MainThreadQueue queue;
    int runs = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                queue.Post([&] { ++runs; });
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    queue.Drain();
    EXPECT_EQ(runs, 400);
}

}  // namespace
}  // namespace brindlemoor::core
