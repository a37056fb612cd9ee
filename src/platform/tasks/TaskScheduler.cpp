#include "platform/tasks/TaskScheduler.h"

#include <cassert>
#include <iterator>
#include <stdexcept>
#include <string>

namespace brindlemoor::tasks {

namespace {
// One per thread, so work on a pool thread that reaches for the scheduler gets a clear error
// instead of racing with the main thread.
thread_local TaskScheduler* current = nullptr;
}  // namespace

TaskScheduler::TaskScheduler(const core::FrameTime& clock) : frameClock(&clock) {}

TaskScheduler::~TaskScheduler() {
    // Unwinding tasks may start new waits; keep this scheduler current so those are cancelled too
    // rather than failing for want of a scheduler.
    ScopedCurrent self(*this);
    closing = true;
    std::vector<Parked> waits;
    waits.swap(parked);
    for (auto& wait : waits) {
        *wait.outcome = std::make_exception_ptr(OperationCanceled());
        wait.coroutine.resume();
    }
}

void TaskScheduler::Tick(const core::FrameTime& time) {
    assert(!ticking && "TaskScheduler::Tick called from a coroutine it resumed");
    ticking = true;
    lastTick = time;

    std::vector<Parked> batch;
    batch.swap(parked);
    std::vector<Parked> stillWaiting;
    for (auto& wait : batch) {
        if (Settle(wait, time)) {
            wait.coroutine.resume();
        } else {
            stillWaiting.push_back(std::move(wait));
        }
    }
    // Keep the order in which waits began: the older ones, then those parked during this Tick.
    stillWaiting.insert(stillWaiting.end(), std::make_move_iterator(parked.begin()),
                        std::make_move_iterator(parked.end()));
    parked = std::move(stillWaiting);
    ticking = false;
}

const core::FrameTime& TaskScheduler::Now() const {
    return frameClock ? *frameClock : lastTick;
}

TaskScheduler::WaitAwaiter TaskScheduler::Until(std::function<bool(const core::FrameTime&)> isDue,
                                                CancellationToken token) {
    return WaitAwaiter(*this, std::move(isDue), std::move(token));
}

bool TaskScheduler::Park(Parked wait) {
    if (closing) {
        *wait.outcome = std::make_exception_ptr(OperationCanceled());
        return false;
    }
    parked.push_back(std::move(wait));
    return true;
}

bool TaskScheduler::Settle(Parked& wait, const core::FrameTime& time) {
    if (wait.token.IsCancellationRequested()) {
        *wait.outcome = std::make_exception_ptr(OperationCanceled());
        return true;
    }
    try {
        return wait.isDue(time);
    } catch (...) {
        *wait.outcome = std::current_exception();
        return true;
    }
}

TaskScheduler* TaskScheduler::Current() {
    return current;
}

TaskScheduler& TaskScheduler::RequireCurrent(const char* whatNeedsIt) {
    if (!current) {
        throw std::logic_error(std::string(whatNeedsIt) +
                               " needs a current TaskScheduler on this thread; make one current with "
                               "TaskScheduler::ScopedCurrent");
    }
    return *current;
}

TaskScheduler::ScopedCurrent::ScopedCurrent(TaskScheduler& scheduler) : previous(current) {
    current = &scheduler;
}

TaskScheduler::ScopedCurrent::~ScopedCurrent() {
    current = previous;
}

}  // namespace brindlemoor::tasks
