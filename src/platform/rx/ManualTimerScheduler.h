#pragma once

#include <atomic>
#include <memory>

#include "platform/rx/TimerScheduler.h"

namespace brindlemoor::rx {

namespace detail {
class DueQueue;
}

// A clock that moves only when told: tests and the test world (from game time) advance it, and
// due timers fire on the advancing thread, in due-time order (equal times in scheduling order).
// Scheduling and disposing are thread-safe; advance from one thread at a time.
class ManualTimerScheduler final : public TimerScheduler {
public:
    ManualTimerScheduler();

    Subscription Schedule(Duration delay, std::function<void()> action) override;

    // Seconds since the scheduler was made (0 at first).
    double Now() const { return now.load(); }

    // Moves the clock forward, firing every timer due up to the new time, including timers
    // scheduled by the ones that fire. While a timer fires, Now() is its due time, so a timer
    // scheduled from it counts from there. Going back is an error (std::invalid_argument).
    // A throwing timer stops the advance: the error propagates and the clock stays at its time.
    void AdvanceBy(double seconds);
    void AdvanceTo(double seconds);

private:
    std::shared_ptr<detail::DueQueue> queue;
    std::atomic<double> now = 0;
};

}  // namespace brindlemoor::rx
