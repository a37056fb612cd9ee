/*
 * Runs posted calls one at a time on a single worker thread. One mutex guards the queue and both
 * flags; Post and the destructor signal wake, and Run signals idle when the queue runs dry.
 */
#include "platform/ads/SdkThread.h"

#include <exception>

#include "platform/log/Log.h"

namespace brindlemoor::ads {

SdkThread::SdkThread() : thread([this] { Run(); }) {}

SdkThread::~SdkThread() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void SdkThread::Post(std::function<void()> call) {
    {
        const std::lock_guard lock(mutex);
        queue.push_back(std::move(call));
    }
    wake.notify_all();
}

void SdkThread::WaitIdle() {
    std::unique_lock lock(mutex);
    // The queue is already empty while the last call still runs, hence the second test. Called
    // from a posted call, this would wait for itself.
    idle.wait(lock, [this] { return queue.empty() && !running; });
}

void SdkThread::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) {
            return;  // stopping, and everything queued has run
        }
        std::function<void()> call = std::move(queue.front());
        queue.pop_front();
        running = true;
        // Released during the call, so that the call can itself Post.
        lock.unlock();
        try {
            call();
        } catch (const std::exception& error) {
            log::Error(std::string("An ad SDK listener failed: ") + error.what());
        }
        call = nullptr;  // its captures go before the thread says it is idle
        lock.lock();
        running = false;
        if (queue.empty()) {
            idle.notify_all();
        }
    }
}

}  // namespace brindlemoor::ads
