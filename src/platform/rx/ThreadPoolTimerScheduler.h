#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/ThreadPool.h"
#include "platform/rx/TimerScheduler.h"

namespace brindlemoor::rx {

namespace detail {
class DueQueue;
}

// Real-time timers: one timer thread waits for the earliest due time and posts the action to a
// thread pool, where it runs. An action that throws is logged as an error (the pool must not see
// exceptions). Destroying the scheduler drops the timers that have not fired yet and joins the
// timer thread; actions already handed to the pool still run there.
class ThreadPoolTimerScheduler final : public TimerScheduler {
public:
    explicit ThreadPoolTimerScheduler(core::ThreadPool& pool = core::ThreadPool::Shared());
    ~ThreadPoolTimerScheduler() override;
    ThreadPoolTimerScheduler(const ThreadPoolTimerScheduler&) = delete;
    ThreadPoolTimerScheduler& operator=(const ThreadPoolTimerScheduler&) = delete;

    Subscription Schedule(Duration delay, std::function<void()> action) override;

    // The scheduler game code shares, firing on core::ThreadPool::Shared(); made on first use.
    static ThreadPoolTimerScheduler& Shared();

private:
    void TimerLoop();

    core::ThreadPool& pool;
    const std::chrono::steady_clock::time_point epoch;
    std::shared_ptr<detail::DueQueue> queue;
    std::thread timerThread;
};

}  // namespace brindlemoor::rx
