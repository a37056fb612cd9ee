#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/tween/TweenNode.h"
#include "platform/tween/TweenSettings.h"
#include "platform/tween/ValueTween.h"

namespace brindlemoor::tween {

// A tween not yet playing: made here, then handed to TweenManager::Play or to a Sequence, which
// take it over (the builder is empty afterwards).
//
//   manager.PlayUnowned(Tween::To([&] { return size; }, [&](float v) { size = v; }, 10.f, 0.5,
//                          {.ease = Ease::InOutQuad}));
class Tween {
public:
    // From the getter's value at the start (after the delay) to `to`, in `duration` seconds (or at
    // `duration` units per second when speedBased; the length then comes from the distance).
    // The value type is the type of `to` (write 10.f, not 10, or name it: To<core::Vec3>).
    template <Tweenable T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, double duration,
                    TweenSettings settings = {}) {
        return ToComputedEnd<T>(
            std::move(getter), std::move(setter), [to](const T&) { return to; }, duration,
            std::move(settings));
    }

    // As To, with the end value computed from the start value when the tween starts (a relative
    // move, or a rotation taking the short way round).
    template <Tweenable T>
    static Tween ToComputedEnd(std::function<T()> getter, std::function<void(T)> setter,
                               std::function<T(const T& start)> endOf, double duration,
                               TweenSettings settings = {}) {
        return Tween(std::make_unique<detail::ValueTween<T>>(
            std::move(getter), std::move(setter), std::move(endOf), duration, std::move(settings)));
    }

    Tween(Tween&&) noexcept = default;
    Tween& operator=(Tween&&) noexcept = default;
    ~Tween() = default;

    // The tween dies, without completing, as soon as `isAlive` answers false (the thing it
    // animates was destroyed); its setter is not called again.
    Tween& BindTarget(std::function<bool()> isAlive) &;
    Tween&& BindTarget(std::function<bool()> isAlive) && { return std::move(BindTarget(std::move(isAlive))); }

    TweenSettings& Settings();
    bool IsEmpty() const { return node == nullptr; }

protected:
    explicit Tween(std::unique_ptr<detail::TweenNode> node_) : node(std::move(node_)) {}

    std::unique_ptr<detail::TweenNode> Take();
    detail::TweenNode& Node();  // these throw once the tween was handed over
    const detail::TweenNode& Node() const;
    void RequireNode() const;

    std::unique_ptr<detail::TweenNode> node;

    friend class TweenManager;
    friend class Sequence;
};

}  // namespace brindlemoor::tween
