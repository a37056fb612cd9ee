#include "platform/core/ThreadPool.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace brindlemoor::core {

namespace {

constexpr int BackgroundNice = 19;

}  // namespace

ThreadPool::ThreadPool(unsigned threadCount, Priority priority) {
    threadCount = std::max(1u, threadCount);
    workers.reserve(threadCount);
    for (unsigned i = 0; i < threadCount; ++i) {
        workers.emplace_back([this, priority] { WorkerLoop(priority); });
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

void ThreadPool::WorkerLoop(Priority priority) {
#ifdef __linux__
    if (priority == Priority::Background) {
        // Linux keeps a nice value per thread; a refusal leaves the worker at normal priority.
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), BackgroundNice);
    }
#else
    (void)priority;
#endif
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
