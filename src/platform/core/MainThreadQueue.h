#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace brindlemoor::core {

// Work that other threads hand to the main thread. Post is safe from any thread; Drain runs on
// the main thread at one fixed point of the frame and runs what was posted before it started,
// in posting order. Work posted while draining waits for the next frame. An item that throws is
// logged as an error and the others still run. Once closed (its engine is going) it drops what is
// pending and refuses every later post. Other threads reach it through a MainThreadDoor.
class MainThreadQueue {
public:
    // False, and `work` is dropped, once the queue is closed.
    bool Post(std::function<void()> work);
    void Drain();
    bool Empty() const;

    // Called on the posting thread after each accepted post, to wake a main thread that sleeps
    // between frames; it must be safe from any thread. Empty: none.
    void SetWakeUp(std::function<void()> wakeUp);

    // Main thread. Safe against a Post racing it on another thread: that work is dropped too.
    void Close();
    bool IsClosed() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::function<void()> wake;
    bool closed = false;
};

}  // namespace brindlemoor::core
