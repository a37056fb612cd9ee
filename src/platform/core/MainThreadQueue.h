#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace brindlemoor::core {

// Work that other threads hand to the main thread. Post is safe from any thread; Drain runs on
// the main thread at one fixed point of the frame and runs what was posted before it started,
// in posting order. Work posted while draining waits for the next frame. An item that throws is
// logged as an error and the others still run.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

}  // namespace brindlemoor::core
