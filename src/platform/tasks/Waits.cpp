#include "platform/tasks/Waits.h"

#include "platform/tasks/TaskScheduler.h"

namespace brindlemoor::tasks {

namespace {

// Sums of frame deltas drift by far less than this; no game wait is this short.
constexpr double TimeTolerance = 1e-6;

bool Reached(double now, double due) {
    return now + TimeTolerance >= due;
}

// Game time the application spent in the foreground.
double PlayedTime(const core::FrameTime& time) {
    return time.time - time.pausedTime;
}

}  // namespace

Task<> Delay(double milliseconds, CancellationToken token) {
    TaskScheduler& scheduler = TaskScheduler::RequireCurrent("tasks::Delay");
    token.ThrowIfCancellationRequested();
    if (milliseconds <= 0) {
        co_return;
    }
    const double due = PlayedTime(scheduler.Now()) + milliseconds / 1000.0;
    auto isDue = [due](const core::FrameTime& time) { return Reached(PlayedTime(time), due); };
    co_await scheduler.Until(isDue, std::move(token));
}

Task<> DelayRealtime(double milliseconds, CancellationToken token) {
    TaskScheduler& scheduler = TaskScheduler::RequireCurrent("tasks::DelayRealtime");
    token.ThrowIfCancellationRequested();
    if (milliseconds <= 0) {
        co_return;
    }
    const double due = scheduler.Now().unscaledTime + milliseconds / 1000.0;
    auto isDue = [due](const core::FrameTime& time) { return Reached(time.unscaledTime, due); };
    co_await scheduler.Until(isDue, std::move(token));
}

Task<> DelayFrames(std::int64_t frames, CancellationToken token) {
    TaskScheduler& scheduler = TaskScheduler::RequireCurrent("tasks::DelayFrames");
    token.ThrowIfCancellationRequested();
    if (frames <= 0) {
        co_return;
    }
    const std::int64_t due = scheduler.Now().frameCount + frames;
    auto isDue = [due](const core::FrameTime& time) { return time.frameCount >= due; };
    co_await scheduler.Until(isDue, std::move(token));
}

Task<> NextFrame(CancellationToken token) {
    return DelayFrames(1, std::move(token));
}

Task<> detail::WaitUntilCondition(std::function<bool()> condition, CancellationToken token) {
    TaskScheduler& scheduler = TaskScheduler::RequireCurrent("tasks::WaitUntil");
    token.ThrowIfCancellationRequested();
    if (condition()) {
        co_return;
    }
    auto isDue = [&condition](const core::FrameTime&) { return condition(); };
    co_await scheduler.Until(isDue, std::move(token));
}

}  // namespace brindlemoor::tasks
