#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/ThreadPool.h"

namespace brindlemoor::data {

// Runs work items on a thread pool, at most `maxDegreeOfParallelism` at a time, in the order they
// were queued. With a limit of 1 the savers' loads and saves run one after another, so two writes
// of one file never overlap. Work must not throw (it runs on the pool).
class LimitedConcurrencyLevelTaskScheduler {
public:
    // Throws std::out_of_range naming maxDegreeOfParallelism when it is below 1.
    explicit LimitedConcurrencyLevelTaskScheduler(int maxDegreeOfParallelism,
                                                  core::ThreadPool& pool = core::ThreadPool::Shared());
    ~LimitedConcurrencyLevelTaskScheduler();  // waits for the queued work
    LimitedConcurrencyLevelTaskScheduler(const LimitedConcurrencyLevelTaskScheduler&) = delete;
    LimitedConcurrencyLevelTaskScheduler& operator=(const LimitedConcurrencyLevelTaskScheduler&) = delete;

    void QueueTask(std::function<void()> work);

    // Runs `work` here and now when this thread is already one of this scheduler's workers (work
    // queued from inside work); otherwise returns false and leaves it to the caller to queue it.
    bool TryExecuteTaskInline(const std::function<void()>& work);

    int MaximumConcurrencyLevel() const { return _maxDegreeOfParallelism; }
    std::size_t ScheduledCount() const;

    // Blocks until nothing is queued or running: for shutdown, tools and tests.
    void WaitIdle();

private:
    void ProcessItems();

    static thread_local const LimitedConcurrencyLevelTaskScheduler* _currentThreadIsProcessingItems;

    core::ThreadPool& pool;
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::deque<std::function<void()>> _tasks;
    const int _maxDegreeOfParallelism;
    int _delegatesQueuedOrRunning = 0;
};

}  // namespace brindlemoor::data
