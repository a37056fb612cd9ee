#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/core/ThreadCurrent.h"
#include "platform/tasks/Cancellation.h"

namespace brindlemoor::tasks {

// Resumes waiting coroutines on the main thread. The frame loop calls Tick once per frame in its update
// phase; a wait ends only there, never while some other code runs. Waits that began during a Tick are
// first looked at in the next one, and the waits that end in a Tick resume in the order they began.
//
// Cross-thread completions (thread-pool work, a TaskCompletionSource set elsewhere, a token cancelled
// elsewhere) are not handed over at all: each Tick looks at them, so no coroutine runs off the main
// thread. Everything here is for the main thread only.
//
// A coroutine destroyed while it waits (its task was killed) takes its wait out of the scheduler.
// Destroying the scheduler cancels every wait still parked on it (they end with OperationCanceled, so
// their coroutines unwind and free themselves); waits begun while it closes are cancelled at once.
class TaskScheduler {
public:
    // Without a clock, "now" for a wait that begins is the time of the latest Tick.
    TaskScheduler() = default;
    // With the host's clock of the frame in progress (the engine's time), a wait that begins in a
    // component's Update, before this frame's Tick, counts from this frame rather than the last one.
    explicit TaskScheduler(const core::FrameTime& frameClock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    void Tick(const core::FrameTime& time);

    // The time a wait that begins now counts from.
    const core::FrameTime& Now() const;
    int PendingCount() const;

    class [[nodiscard]] WaitAwaiter;
    // The building block of every wait: suspends the awaiting coroutine until `isDue(time)` holds at a
    // Tick after this one, or ends it with OperationCanceled at the first Tick that sees `token`
    // cancelled (at once if it already is). An error thrown by `isDue` ends the wait with that error.
    WaitAwaiter Until(std::function<bool(const core::FrameTime&)> isDue, CancellationToken token = {});

    // The scheduler of this thread's frame loop; nullptr when none is current.
    static TaskScheduler* Current();
    // Current(), or a std::logic_error that names `whatNeedsIt`.
    static TaskScheduler& RequireCurrent(const char* whatNeedsIt);

    // Makes a scheduler current for its lifetime (the composition, or a test); see core::ThreadCurrent.
    using ScopedCurrent = core::ThreadCurrent<TaskScheduler>::Scoped;

private:
    // False when the scheduler is closing: the wait is then cancelled instead of parked.
    bool Park(WaitAwaiter& wait);
    void Unpark(WaitAwaiter& wait);
    static void Locate(std::vector<WaitAwaiter*>& waits);  // tells each wait where it is listed
    static bool Settle(WaitAwaiter& wait, const core::FrameTime& time);
    void Resume(WaitAwaiter& wait);

    const core::FrameTime* frameClock = nullptr;
    core::FrameTime lastTick;
    // Waits live in their coroutines' frames; a slot is emptied when its wait is resumed or destroyed.
    std::vector<WaitAwaiter*> parked;
    std::vector<WaitAwaiter*> settling;  // the waits the running Tick (or the closing) looks at
    bool ticking = false;
    bool closing = false;
};

// Lives in the awaiting coroutine's frame while it waits, so the scheduler can find it and the
// frame's destruction can take it out.
class TaskScheduler::WaitAwaiter {
public:
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    ~WaitAwaiter() {
        if (list != nullptr) {
            scheduler.Unpark(*this);
        }
    }

    bool await_ready() {
        if (token.IsCancellationRequested()) {
            outcome = std::make_exception_ptr(OperationCanceled());
            return true;
        }
        return false;
    }
    bool await_suspend(std::coroutine_handle<> awaiting) {
        coroutine = awaiting;
        return scheduler.Park(*this);
    }
    void await_resume() const {
        if (outcome) {
            std::rethrow_exception(outcome);
        }
    }

private:
    friend class TaskScheduler;
    WaitAwaiter(TaskScheduler& owner, std::function<bool(const core::FrameTime&)> check,
                CancellationToken cancellation)
        : scheduler(owner), isDue(std::move(check)), token(std::move(cancellation)) {}

    TaskScheduler& scheduler;
    std::function<bool(const core::FrameTime&)> isDue;
    CancellationToken token;
    std::coroutine_handle<> coroutine;
    std::exception_ptr outcome;
    std::vector<WaitAwaiter*>* list = nullptr;  // where the scheduler keeps it while it waits
    std::size_t slot = 0;
};

}  // namespace brindlemoor::tasks
