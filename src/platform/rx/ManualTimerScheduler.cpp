#include "platform/rx/ManualTimerScheduler.h"

#include <stdexcept>

#include "platform/rx/detail/DueQueue.h"

namespace brindlemoor::rx {

ManualTimerScheduler::ManualTimerScheduler() : queue(std::make_shared<detail::DueQueue>()) {}

Subscription ManualTimerScheduler::Schedule(Duration delay, std::function<void()> action) {
    return queue->Add(Now() + delay.count(), std::move(action));
}

void ManualTimerScheduler::AdvanceBy(double seconds) {
    if (seconds < 0) {
        throw std::invalid_argument("ManualTimerScheduler cannot go back in time");
    }
    AdvanceTo(Now() + seconds);
}

void ManualTimerScheduler::AdvanceTo(double seconds) {
    if (seconds < Now()) {
        throw std::invalid_argument("ManualTimerScheduler cannot go back in time");
    }
    while (auto due = queue->TakeDue(seconds)) {
        if (due->due > Now()) {
            now.store(due->due);  // a timer scheduled with a negative delay fires at the present
        }
        due->Run();
    }
    now.store(seconds);
}

}  // namespace brindlemoor::rx
