#pragma once

#include <functional>
#include <memory>

#include "platform/core/MainThreadQueue.h"

namespace brindlemoor::core {

// The way in to the main thread for other threads (an ad SDK's callback, a worker): a copyable
// handle that shares its queue, so it stays safe to hold and to post through after the engine is
// gone. Post returns whether the work was taken; once the engine closed the queue (in its
// destructor) every post is refused and dropped. Work that was taken still never runs if the
// engine goes before its next frame. Any thread.
class MainThreadDoor {
public:
    MainThreadDoor() = default;  // a door to nowhere: refuses everything
    explicit MainThreadDoor(std::shared_ptr<MainThreadQueue> mainThread) : queue(std::move(mainThread)) {}

    bool Post(std::function<void()> work) const { return queue != nullptr && queue->Post(std::move(work)); }
    bool IsOpen() const { return queue != nullptr && !queue->IsClosed(); }

private:
    std::shared_ptr<MainThreadQueue> queue;
};

}  // namespace brindlemoor::core
