#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/MainThreadDoor.h"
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

// Closing drops what waits (releasing what it holds) and refuses every later post, also through a
// door that outlives the queue's owner; a default door refuses from the start.
TEST(MainThreadDoor, RefusesPostsOnceClosed) {
    auto queue = std::make_shared<MainThreadQueue>();
    const MainThreadDoor door(queue);
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watched = held;
    int runs = 0;
    EXPECT_TRUE(door.Post([held, &runs] { ++runs; }));
    held.reset();
    EXPECT_TRUE(door.IsOpen());
    queue->Close();
    EXPECT_TRUE(watched.expired()) << "the pending work was dropped";
    EXPECT_FALSE(door.IsOpen());
    EXPECT_FALSE(door.Post([&runs] { ++runs; }));
    queue.reset();
    EXPECT_FALSE(door.Post([&runs] { ++runs; })) << "the door keeps what it needs to refuse";
    EXPECT_EQ(runs, 0);

    EXPECT_FALSE(MainThreadDoor().Post([] {}));
    EXPECT_FALSE(MainThreadDoor().IsOpen());
}

// A main thread asleep between frames is woken by each post it takes, on the posting thread.
TEST(MainThreadQueue, WakesTheMainThreadOnEachPostItTakes) {
    MainThreadQueue queue;
    std::atomic<int> wakes = 0;
    queue.SetWakeUp([&wakes] { ++wakes; });
    std::thread poster([&] { queue.Post([] {}); });
    poster.join();
    EXPECT_EQ(wakes, 1);
    queue.Close();
    EXPECT_FALSE(queue.Post([] {}));
    EXPECT_EQ(wakes, 1) << "a refused post wakes nobody";
}

// A thread posting while the main thread closes: each post is either taken before the close (and
// then dropped by it) or refused, never lost in between and never after.
TEST(MainThreadDoor, CloseRacingAPostingThread) {
    auto queue = std::make_shared<MainThreadQueue>();
    std::atomic<int> accepted = 0;
    std::atomic<int> alive = 0;  // work items not yet destroyed
    struct Counted {
        std::atomic<int>& count;
        explicit Counted(std::atomic<int>& c) : count(c) { ++count; }
        Counted(const Counted& other) : count(other.count) { ++count; }
        ~Counted() { --count; }
    };
    std::atomic<bool> refused = false;
    std::thread poster([door = MainThreadDoor(queue), &accepted, &alive, &refused] {
        while (!refused) {
            if (door.Post([counted = Counted(alive)] {})) {
                ++accepted;
            } else {
                refused = true;
            }
        }
        EXPECT_FALSE(door.Post([] {}));
    });
    while (accepted < 100) {
        queue->Drain();
    }
    queue->Close();
    poster.join();
    EXPECT_TRUE(queue->Empty());
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace brindlemoor::core
