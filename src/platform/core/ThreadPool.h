#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brindlemoor::core {

// A fixed set of worker threads taking work in posting order. Work must not throw: an escaped
// exception would end the process, so callers that may fail catch inside the work item.
class ThreadPool {
public:
    // Background workers run at the lowest priority the system gives (nice 19 on Linux): work that
    // has time to spare, which the main thread's frames must never wait behind for a core.
    enum class Priority { Normal, Background };

    explicit ThreadPool(unsigned threadCount = DefaultThreadCount(), Priority priority = Priority::Normal);
    ~ThreadPool();  // finishes the work already posted, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Post(std::function<void()> work);

    // Blocks until no work is queued or running. For tests and shutdown.
    void WaitIdle();

    unsigned ThreadCount() const { return static_cast<unsigned>(workers.size()); }
    static unsigned DefaultThreadCount();

    // The pool that game code shares; created on first use.
    static ThreadPool& Shared();

private:
    void WorkerLoop(Priority priority);

    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    int running = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};

}  // namespace brindlemoor::core
