#include "platform/core/ThreadPool.h"

#include <algorithm>

namespace brindlemoor::core {

ThreadPool::ThreadPool(unsigned threadCount) {
    threadCount = std::max(1u, threadCount);
    workers.reserve(threadCount);
    for (unsigned i = 0; i < threadCount; ++i) {
        workers.emplace_back([this] { WorkerLoop(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    workAvailable.notify_all();
    for (auto& worker : workers) {
        worker.join();
    }
}

void ThreadPool::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    }
    workAvailable.notify_one();
}

void ThreadPool::WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && running == 0; });
}

unsigned ThreadPool::DefaultThreadCount() {
    return std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

void ThreadPool::WorkerLoop() {
    std::unique_lock lock(mutex);
    while (true) {
        workAvailable.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) {
            return;  // stopping, and everything posted has run
        }
        auto work = std::move(queue.front());
        queue.pop_front();
        ++running;
        lock.unlock();
        work();
        // Released before the lock is taken again: what the work captured may post more work.
        work = nullptr;
        lock.lock();
        --running;
        if (queue.empty() && running == 0) {
            idle.notify_all();
        }
    }
}

}  // namespace brindlemoor::core
