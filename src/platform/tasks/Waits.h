#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::tasks {

// Waits on the current TaskScheduler. Each starts counting when it is called (tasks are eager), from
// the scheduler's Now(), and ends at a later Tick. A cancelled token ends the wait with
// OperationCanceled at the next Tick, or at once when it is already cancelled.
//
// A wait of N milliseconds that begins at time s is due at the first Tick whose time is at least
// s + N / 1000 seconds. Times are compared to within a microsecond, so 100 frames of 10 ms make a full
// second although the sum of the doubles falls a hair short. N <= 0 ends at once, without suspending.
//
// A condition written in place may capture only by reference or trivially copied values; one that
// owns something (a string, a shared_ptr) must be named first (`auto isOpen = [door] {...};
// co_await WaitUntil(isOpen);`), which the compiler enforces: g++ 12 destroys a lambda temporary
// written inside a co_await expression twice.

// Game time: follows the time scale, so a time scale of 0 holds it, and holds while the application
// is paused (the frames the engine runs then do not count).
Task<> Delay(double milliseconds, CancellationToken token = {});
// Host time: ignores the time scale and goes on while the application is paused, for time-outs of
// the world outside the game.
Task<> DelayRealtime(double milliseconds, CancellationToken token = {});
// Ends at the Tick of frame Now().frameCount + frames; 0 frames end at once.
Task<> DelayFrames(std::int64_t frames, CancellationToken token = {});
Task<> NextFrame(CancellationToken token = {});
namespace detail {
Task<> WaitUntilCondition(std::function<bool()> condition, CancellationToken token);
}

// Ends at once if `condition` already holds, else at the first Tick at which it does. An error it
// throws ends the wait with that error.
template <typename Condition>
Task<> WaitUntil(Condition&& condition, CancellationToken token = {}) {
    static_assert(detail::SafeInsideCoAwait<Condition>,
                  "Name this condition before awaiting it: g++ 12 destroys such a temporary twice");
    return detail::WaitUntilCondition(std::function<bool()>(condition), std::move(token));
}

}  // namespace brindlemoor::tasks
