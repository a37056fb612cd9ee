#pragma once

#include <memory>
#include <utility>

namespace brindlemoor::tween {

namespace detail {
struct PlayingTween;
}

// A weak reference to a playing tween. It never dangles: once the tween completed, was killed,
// lost its target or its manager is gone, it reports inactive and Kill does nothing.
// Default-constructed = no tween. Copyable.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it is, without completing it: onComplete never fires, onKill does.
    void Kill();

private:
    friend class TweenManager;
    explicit TweenHandle(std::weak_ptr<detail::PlayingTween> tween_) : tween(std::move(tween_)) {}

    std::weak_ptr<detail::PlayingTween> tween;
};

}  // namespace brindlemoor::tween
