#include "platform/tasks/TaskScheduler.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>

namespace brindlemoor::tasks {

TaskScheduler::TaskScheduler(const core::FrameTime& clock) : frameClock(&clock) {}

TaskScheduler::~TaskScheduler() {
    // Unwinding tasks may start new waits; keep this scheduler current so those are cancelled too
    // rather than failing for want of a scheduler.
    ScopedCurrent self(*this);
    closing = true;
    settling.swap(parked);
    Locate(settling);
    for (std::size_t i = 0; i < settling.size(); ++i) {
        if (WaitAwaiter* wait = std::exchange(settling[i], nullptr)) {
            wait->outcome = std::make_exception_ptr(OperationCanceled());
            Resume(*wait);
        }
    }
    settling.clear();
}

void TaskScheduler::Tick(const core::FrameTime& time) {
    assert(!ticking && "TaskScheduler::Tick called from a coroutine it resumed");
    ticking = true;
    lastTick = time;

    settling.swap(parked);
    Locate(settling);
    // By index, and each slot read afresh: a resumed coroutine may destroy waits further on.
    for (std::size_t i = 0; i < settling.size(); ++i) {
        WaitAwaiter* wait = settling[i];
        if (wait != nullptr && Settle(*wait, time) && settling[i] == wait) {
            settling[i] = nullptr;
            Resume(*wait);
        }
    }
    // Keep the order in which waits began: the older ones, then those parked during this Tick.
    std::erase(settling, nullptr);
    settling.insert(settling.end(), parked.begin(), parked.end());
    std::erase(settling, nullptr);
    parked.swap(settling);
    settling.clear();
    Locate(parked);
    ticking = false;
}

const core::FrameTime& TaskScheduler::Now() const {
    return frameClock ? *frameClock : lastTick;
}

int TaskScheduler::PendingCount() const {
    const auto count = [](const std::vector<WaitAwaiter*>& waits) {
        return std::count_if(waits.begin(), waits.end(),
                             [](const WaitAwaiter* wait) { return wait != nullptr; });
    };
    return static_cast<int>(count(parked) + count(settling));
}

TaskScheduler::WaitAwaiter TaskScheduler::Until(std::function<bool(const core::FrameTime&)> isDue,
                                                CancellationToken token) {
    return WaitAwaiter(*this, std::move(isDue), std::move(token));
}

bool TaskScheduler::Park(WaitAwaiter& wait) {
    if (closing) {
        wait.outcome = std::make_exception_ptr(OperationCanceled());
        return false;
    }
    wait.list = &parked;
    wait.slot = parked.size();
    parked.push_back(&wait);
    return true;
}

void TaskScheduler::Locate(std::vector<WaitAwaiter*>& waits) {
    for (std::size_t i = 0; i < waits.size(); ++i) {
        if (waits[i] != nullptr) {
            waits[i]->list = &waits;
            waits[i]->slot = i;
        }
    }
}

void TaskScheduler::Unpark(WaitAwaiter& wait) {
    std::vector<WaitAwaiter*>& waits = *std::exchange(wait.list, nullptr);
    waits[wait.slot] = nullptr;  // compacted by the next Tick
    while (&waits == &parked && !parked.empty() && parked.back() == nullptr) {
        parked.pop_back();  // the newest waits often go first, as when a component's tasks die
    }
}

void TaskScheduler::Resume(WaitAwaiter& wait) {
    wait.list = nullptr;
    wait.coroutine.resume();
}

bool TaskScheduler::Settle(WaitAwaiter& wait, const core::FrameTime& time) {
    if (wait.token.IsCancellationRequested()) {
        wait.outcome = std::make_exception_ptr(OperationCanceled());
        return true;
    }
    try {
        return wait.isDue(time);
    } catch (...) {
        wait.outcome = std::current_exception();
        return true;
    }
}

TaskScheduler* TaskScheduler::Current() {
    // One per thread, so work on a pool thread that reaches for the scheduler gets a clear error
    // instead of racing with the main thread.
    return core::ThreadCurrent<TaskScheduler>::Get();
}

TaskScheduler& TaskScheduler::RequireCurrent(const char* whatNeedsIt) {
    TaskScheduler* current = Current();
    if (!current) {
        throw std::logic_error(std::string(whatNeedsIt) +
                               " needs a current TaskScheduler on this thread; make one current with "
                               "TaskScheduler::ScopedCurrent");
    }
    return *current;
}

}  // namespace brindlemoor::tasks
