#include "platform/sdl/FontThread.h"

namespace brindlemoor::sdl {

FontThread::FontThread() : thread([this] { Loop(); }) {}

FontThread::~FontThread() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    workAvailable.notify_one();
    thread.join();
}

void FontThread::Enqueue(std::function<void()> work, bool first) {
    {
        const std::lock_guard lock(mutex);
        if (first) {
            queue.push_front(std::move(work));
        } else {
            queue.push_back(std::move(work));
        }
    }
    workAvailable.notify_one();
}

void FontThread::Loop() {
    std::unique_lock lock(mutex);
    while (true) {
        workAvailable.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) {
            return;  // stopping, and everything queued has run
        }
        std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        work();
        work = nullptr;  // what it captured goes before the lock is taken again
        lock.lock();
    }
}

}  // namespace brindlemoor::sdl
