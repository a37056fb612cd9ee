#pragma once

#include <chrono>
#include <functional>

#include "platform/rx/Subscription.h"

namespace brindlemoor::rx {

// Seconds, from any std::chrono duration: Timer(std::chrono::seconds(1), ...), Timer(500ms, ...).
using Duration = std::chrono::duration<double>;

// A clock that runs one-shot actions later. Where the action runs depends on the scheduler.
class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;

    // Runs `action` once, `delay` from now (at once for a delay of zero or less, but never
    // inside this call), unless the returned subscription is disposed first. Thread-safe.
    // A delay that is not a number is an error (std::invalid_argument).
    virtual Subscription Schedule(Duration delay, std::function<void()> action) = 0;
};

}  // namespace brindlemoor::rx
