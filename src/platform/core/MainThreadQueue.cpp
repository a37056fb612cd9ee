#include "platform/core/MainThreadQueue.h"

#include <string>

#include "platform/core/ExceptionMessage.h"
#include "platform/log/Log.h"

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
        // One failing item must not take the rest of the batch, posted by others, with it.
        try {
            work();
        } catch (...) {
            log::Error("Main-thread work failed: " + CurrentExceptionMessage());
        }
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return pending.empty();
}

}  // namespace brindlemoor::core
