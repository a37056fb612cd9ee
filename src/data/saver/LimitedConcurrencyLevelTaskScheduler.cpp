#include "data/saver/LimitedConcurrencyLevelTaskScheduler.h"

#include <stdexcept>

namespace brindlemoor::data {

thread_local const LimitedConcurrencyLevelTaskScheduler*
    LimitedConcurrencyLevelTaskScheduler::_currentThreadIsProcessingItems = nullptr;

LimitedConcurrencyLevelTaskScheduler::LimitedConcurrencyLevelTaskScheduler(int maxDegreeOfParallelism,
                                                                           core::ThreadPool& threadPool)
    : pool(threadPool), _maxDegreeOfParallelism(maxDegreeOfParallelism) {
    if (maxDegreeOfParallelism < 1) {
        throw std::out_of_range("maxDegreeOfParallelism must be at least 1, was " +
                                std::to_string(maxDegreeOfParallelism));
    }
}

LimitedConcurrencyLevelTaskScheduler::~LimitedConcurrencyLevelTaskScheduler() {
    WaitIdle();
}

void LimitedConcurrencyLevelTaskScheduler::QueueTask(std::function<void()> work) {
    std::lock_guard lock(mutex);
    _tasks.push_back(std::move(work));
    if (_delegatesQueuedOrRunning < _maxDegreeOfParallelism) {
        ++_delegatesQueuedOrRunning;
        pool.Post([this] { ProcessItems(); });
    }
}

bool LimitedConcurrencyLevelTaskScheduler::TryExecuteTaskInline(const std::function<void()>& work) {
    if (_currentThreadIsProcessingItems != this) {
        return false;
    }
    work();
    return true;
}

std::size_t LimitedConcurrencyLevelTaskScheduler::ScheduledCount() const {
    std::lock_guard lock(mutex);
    return _tasks.size();
}

void LimitedConcurrencyLevelTaskScheduler::WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return _delegatesQueuedOrRunning == 0; });
}

void LimitedConcurrencyLevelTaskScheduler::ProcessItems() {
    _currentThreadIsProcessingItems = this;
    while (true) {
        std::function<void()> item;
        {
            std::lock_guard lock(mutex);
            if (_tasks.empty()) {
                --_delegatesQueuedOrRunning;
                if (_delegatesQueuedOrRunning == 0) {
                    idle.notify_all();
                }
                break;
            }
            item = std::move(_tasks.front());
            _tasks.pop_front();
        }
        item();
    }
    _currentThreadIsProcessingItems = nullptr;
}

}  // namespace brindlemoor::data
