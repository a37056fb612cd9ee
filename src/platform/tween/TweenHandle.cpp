#include "platform/tween/TweenHandle.h"

#include <algorithm>

#include "platform/core/ResumeHold.h"
#include "platform/tween/PlayingTween.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::tween {

bool TweenHandle::IsActive() const {
    const std::shared_ptr<detail::PlayingTween> playing = tween.lock();
    return playing && !playing->Stopped();
}

void TweenHandle::Kill() {
    const std::shared_ptr<detail::PlayingTween> playing = tween.lock();
    if (!playing || playing->killed) {
        return;
    }
    playing->killed = true;
    playing->manager->RemoveFinished();
}

void TweenHandle::Complete() {
    if (const std::shared_ptr<detail::PlayingTween> playing = tween.lock(); playing && !playing->Stopped()) {
        playing->manager->Complete(*playing);
    }
}

void TweenHandle::Pause() {
    if (const std::shared_ptr<detail::PlayingTween> playing = tween.lock()) {
        playing->paused = true;
    }
}

void TweenHandle::Resume() {
    if (const std::shared_ptr<detail::PlayingTween> playing = tween.lock()) {
        playing->paused = false;
    }
}

bool TweenHandle::IsPaused() const {
    const std::shared_ptr<detail::PlayingTween> playing = tween.lock();
    return playing && !playing->Stopped() && playing->paused;
}

TweenHandle::Awaiter TweenHandle::operator co_await() const& {
    if (outcome) {
        return Awaiter(outcome);
    }
    // A default handle has no tween: awaiting it ends at once, as for a tween already killed.
    auto none = std::make_shared<detail::TweenOutcome>();
    none->ended = true;
    return Awaiter(std::move(none));
}

TweenHandle::Awaiter::~Awaiter() {
    if (waiting) {
        std::erase(outcome->waiters, waiting);
        core::ResumeHold::Forget(waiting);  // killed while its resume was held back
    }
}

bool TweenHandle::Awaiter::await_ready() const {
    return outcome->ended;
}

void TweenHandle::Awaiter::await_suspend(std::coroutine_handle<> awaiting) {
    waiting = awaiting;
    outcome->waiters.push_back(awaiting);
}

bool TweenHandle::Awaiter::await_resume() {
    waiting = {};
    return outcome->completed;
}

}  // namespace brindlemoor::tween
