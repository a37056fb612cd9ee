#pragma once

#include <memory>

#include "platform/core/MainThreadDoor.h"
#include "platform/rx/TimerScheduler.h"

namespace brindlemoor::rx {

// Timers whose actions run on the main thread, for components. A timer of `clock` (firing on
// whatever thread that clock uses) only posts the action to `mainThread`, where it runs at the
// queue's point of the frame unless its subscription was disposed first; so a component's handler
// never races its other code, and one disposed on the main thread never fires afterwards.
// Destroying the scheduler disposes the timers still pending, waiting for any that is posting, so
// nothing reaches the queue afterwards. Scheduling and disposing are thread-safe.
class MainThreadTimerScheduler final : public TimerScheduler {
public:
    MainThreadTimerScheduler(TimerScheduler& clock, core::MainThreadDoor mainThread);
    ~MainThreadTimerScheduler() override;
    MainThreadTimerScheduler(const MainThreadTimerScheduler&) = delete;
    MainThreadTimerScheduler& operator=(const MainThreadTimerScheduler&) = delete;

    Subscription Schedule(Duration delay, std::function<void()> action) override;

private:
    struct Pending;

    TimerScheduler& clock;
    core::MainThreadDoor mainThread;
    std::shared_ptr<Pending> pending;
};

}  // namespace brindlemoor::rx
