#include "platform/rx/ThreadPoolTimerScheduler.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/rx/detail/DueQueue.h"

namespace brindlemoor::rx {

ThreadPoolTimerScheduler::ThreadPoolTimerScheduler(core::ThreadPool& threadPool)
    : pool(threadPool),
      epoch(std::chrono::steady_clock::now()),
      queue(std::make_shared<detail::DueQueue>()),
      timerThread([this] { TimerLoop(); }) {}

ThreadPoolTimerScheduler::~ThreadPoolTimerScheduler() {
    queue->Stop();
    timerThread.join();
}

Subscription ThreadPoolTimerScheduler::Schedule(Duration delay, std::function<void()> action) {
    const Duration now = std::chrono::steady_clock::now() - epoch;
    return queue->Add((now + delay).count(), std::move(action));
}

ThreadPoolTimerScheduler& ThreadPoolTimerScheduler::Shared() {
    // The pool is made first, so it is destroyed after this scheduler.
    static ThreadPoolTimerScheduler scheduler(core::ThreadPool::Shared());
    return scheduler;
}

void ThreadPoolTimerScheduler::TimerLoop() {
    while (auto due = queue->WaitAndTakeDue(epoch)) {
        pool.Post([timer = std::move(*due)] {
            try {
                timer.Run();
            } catch (const std::exception& error) {
                log::Error(std::string("A timer's action failed: ") + error.what());
            } catch (...) {
                log::Error("A timer's action failed with an unknown error");
            }
        });
    }
}

}  // namespace brindlemoor::rx
