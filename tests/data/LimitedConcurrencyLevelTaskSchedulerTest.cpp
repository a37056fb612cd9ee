#include "data/saver/LimitedConcurrencyLevelTaskScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace brindlemoor::data {
namespace {

TEST(DataLimitedConcurrencyLevelTaskScheduler, RefusesALimitBelowOne) {
    for (const int limit : {0, -3}) {
        try {
            LimitedConcurrencyLevelTaskScheduler scheduler(limit);
            ADD_FAILURE() << limit << " accepted";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("maxDegreeOfParallelism"), std::string::npos);
        }
    }
}

TEST(DataLimitedConcurrencyLevelTaskScheduler, RunsWithinTheLimitInQueueOrder) {
    core::ThreadPool pool(4);
    for (const int limit : {1, 2}) {
        LimitedConcurrencyLevelTaskScheduler scheduler(limit, pool);
        EXPECT_EQ(scheduler.MaximumConcurrencyLevel(), limit);
        std::atomic<int> running = 0;
        std::atomic<int> mostAtOnce = 0;
        std::mutex mutex;
        std::vector<int> started;
        for (int i = 0; i < 200; ++i) {
            scheduler.QueueTask([&, i] {
                const int now = ++running;
                int seen = mostAtOnce.load();
                while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
                }
                {
                    std::lock_guard lock(mutex);
                    started.push_back(i);
                }
                --running;
            });
        }
        scheduler.WaitIdle();
        EXPECT_EQ(scheduler.ScheduledCount(), 0u);
        EXPECT_LE(mostAtOnce.load(), limit);
        ASSERT_EQ(started.size(), 200u);
        if (limit == 1) {
            EXPECT_TRUE(std::is_sorted(started.begin(), started.end()));
        }
    }
}

TEST(DataLimitedConcurrencyLevelTaskScheduler, InlinesOnlyOnItsOwnWorkers) {
    LimitedConcurrencyLevelTaskScheduler scheduler(1);
    bool ranHere = false;
    EXPECT_FALSE(scheduler.TryExecuteTaskInline([&] { ranHere = true; }));
    EXPECT_FALSE(ranHere);
    std::atomic<bool> inlined = false;
    scheduler.QueueTask([&] { inlined = scheduler.TryExecuteTaskInline([] {}); });
    scheduler.WaitIdle();
    EXPECT_TRUE(inlined.load());
}

}  // namespace
}  // namespace brindlemoor::data
