#pragma once

#include <coroutine>
#include <memory>
#include <utility>

namespace brindlemoor::tween {

namespace detail {
struct PlayingTween;
struct TweenOutcome;
}  // namespace detail

// A weak reference to a playing tween. It never dangles: once the tween completed, was killed,
// lost its target or its manager is gone, it reports inactive and the calls do nothing.
// Default-constructed = no tween. Copyable.
//
// Awaiting a handle in a task waits for the tween to end and gives true when it completed, false
// when it was killed (or its target died). The task resumes in the moment the tween goes, with its
// onKill, so a motion chained after it starts in the same frame. Only a named handle can be
// awaited: the settings written in place inside a co_await expression would be destroyed twice by
// g++ 12, freeing their callbacks twice.
//
//   auto lift = Play(MoveTo(transform(), lifted, 0.25, {.ease = Ease::OutBack}));
//   co_await lift;
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it is, without completing it: onComplete never fires, onKill does.
    void Kill();
    // Plays the rest of the tween at once (an endless loop: to the end of its lap), firing its
    // callbacks up to onComplete and then onKill: for undo and skip.
    void Complete();
    // A paused tween holds where it is; its time does not count until it is resumed.
    void Pause();
    void Resume();
    bool IsPaused() const;

    class Awaiter;
    Awaiter operator co_await() const&;
    // Name the handle first (see above).
    Awaiter operator co_await() const&& = delete;

private:
    friend class TweenManager;
    TweenHandle(std::weak_ptr<detail::PlayingTween> tween_, std::shared_ptr<detail::TweenOutcome> outcome_)
        : tween(std::move(tween_)), outcome(std::move(outcome_)) {}

    std::weak_ptr<detail::PlayingTween> tween;
    std::shared_ptr<detail::TweenOutcome> outcome;
};

class TweenHandle::Awaiter {
public:
    explicit Awaiter(std::shared_ptr<detail::TweenOutcome> outcome_) : outcome(std::move(outcome_)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    ~Awaiter();  // a killed awaiting coroutine stops waiting

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> awaiting);
    bool await_resume();

private:
    std::shared_ptr<detail::TweenOutcome> outcome;
    std::coroutine_handle<> waiting;
};

}  // namespace brindlemoor::tween
