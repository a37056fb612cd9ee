#include "platform/rx/FrameScheduler.h"

#include <stdexcept>

#include "platform/rx/detail/DueQueue.h"

namespace brindlemoor::rx {

namespace {

void CheckFrames(int frames) {
    if (frames < 0) {
        throw std::invalid_argument("A frame delay must be 0 or more frames");
    }
}

}  // namespace

FrameScheduler::FrameScheduler(std::int64_t firstFrame)
    : queue(std::make_shared<detail::DueQueue>()), currentFrame(firstFrame) {}

Subscription FrameScheduler::Schedule(int frames, std::function<void()> action) {
    CheckFrames(frames);
    return queue->Add(static_cast<double>(CurrentFrame() + frames), std::move(action));
}

void FrameScheduler::Post(int frames, std::function<void()> action) {
    CheckFrames(frames);
    queue->Post(static_cast<double>(CurrentFrame() + frames), std::move(action));
}

bool FrameScheduler::HasPending() const {
    return !queue->IsEmpty();
}

void FrameScheduler::Tick(std::int64_t frameCount) {
    // After this tick, whatever is scheduled belongs to the next frame.
    struct NextFrame {
        std::atomic<std::int64_t>& frame;
        std::int64_t next;
        ~NextFrame() { frame.store(next); }
    } nextFrame{currentFrame, frameCount + 1};

    currentFrame.store(frameCount);
    while (auto due = queue->TakeDue(static_cast<double>(frameCount))) {
        due->Run();
    }
}

}  // namespace brindlemoor::rx
