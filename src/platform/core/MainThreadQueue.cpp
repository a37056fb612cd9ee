#include "platform/core/MainThreadQueue.h"

#include <string>

#include "platform/core/ExceptionMessage.h"
#include "platform/log/Log.h"

namespace brindlemoor::core {

bool MainThreadQueue::Post(std::function<void()> work) {
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(mutex);
        if (closed) {
            return false;  // `work` is released on the posting thread
        }
        pending.push_back(std::move(work));
        wakeUp = wake;
    }
    if (wakeUp) {
        wakeUp();
    }
    return true;
}

void MainThreadQueue::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(mutex);
    wake = std::move(wakeUp);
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

void MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex);
        closed = true;
        dropped.swap(pending);
        wake = nullptr;
    }
    // What the dropped work holds is released here, outside the lock, so it may post (and be refused).
}

bool MainThreadQueue::IsClosed() const {
    std::lock_guard lock(mutex);
    return closed;
}

}  // namespace brindlemoor::core
