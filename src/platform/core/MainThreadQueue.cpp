#include "platform/core/MainThreadQueue.h"

namespace brindlemoor::core {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(pending);
    }
    for (auto& work : batch) {
        work();
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return pending.empty();
}

}  // namespace brindlemoor::core
