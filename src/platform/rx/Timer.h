#pragma once

#include <memory>

#include "platform/rx/Observable.h"
#include "platform/rx/TimerScheduler.h"
#include "platform/rx/Unit.h"

namespace brindlemoor::rx {

// One value `delay` after subscribing, then the end; on the scheduler's thread (a thread-pool
// thread for ThreadPoolTimerScheduler, the advancing thread for ManualTimerScheduler).
// Disposing before it fires means it never fires. The scheduler must be alive when the timer is
// subscribed to; disposing the subscription after the scheduler is gone is harmless.
inline Observable<Unit> Timer(Duration delay, TimerScheduler& scheduler) {
    return Observable<Unit>([delay, &scheduler](Observer<Unit> observer) {
        return scheduler.Schedule(delay, [observer = std::move(observer)] {
            observer.OnNext(Unit{});
            observer.OnCompleted();
        });
    });
}

}  // namespace brindlemoor::rx
