#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/rx/Subscription.h"

namespace brindlemoor::rx {

namespace detail {
class DueQueue;
}

// Runs actions a number of frames later; the frame loop calls Tick from its update hook, and
// the actions run there, in the order they fall due. "n frames later" counts from the frame in
// which an action is scheduled: between the tick of frame F-1 and the tick of frame F that is
// frame F, so something scheduled with 1 during frame F's update runs at frame F+1's tick; while
// an action runs at frame F's tick, it is frame F. (Something scheduled after its frame's tick,
// in a late update, counts from the next frame.) Scheduling and disposing are thread-safe; tick
// from one thread. The scheduler must outlive the streams that delay through it.
class FrameScheduler {
public:
    // `firstFrame` is the number of the first frame to be ticked (the frame loop counts from 1).
    explicit FrameScheduler(std::int64_t firstFrame = 1);

    // Runs `action` at the tick of the frame `frames` after the current one (0: at this frame's
    // tick). A negative count is an error (std::invalid_argument).
    Subscription Schedule(int frames, std::function<void()> action);

    // The same without a handle: the action always runs (the delay of DelayFrame).
    void Post(int frames, std::function<void()> action);

    // Runs every action due at or before `frameCount`. A throwing action propagates out of
    // Tick; the actions after it stay scheduled.
    void Tick(std::int64_t frameCount);

    // Actions scheduled and not run (nor disposed) yet.
    bool HasPending() const;

    // The frame that something scheduled now counts from.
    std::int64_t CurrentFrame() const { return currentFrame.load(); }

private:
    std::shared_ptr<detail::DueQueue> queue;
    std::atomic<std::int64_t> currentFrame;
};

}  // namespace brindlemoor::rx
