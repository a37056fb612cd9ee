#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenNode.h"

namespace brindlemoor::tween::detail {

inline float Distance(float a, float b) {
    return std::abs(b - a);
}
inline float Distance(core::Vec2 a, core::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
inline float Distance(core::Vec3 a, core::Vec3 b) {
    return (b - a).Length();
}
inline float Distance(core::Color a, core::Color b) {
    const core::Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

}  // namespace brindlemoor::tween::detail

namespace brindlemoor::tween {

// The values a tween can move: float, core::Vec2, core::Vec3, core::Color.
template <class T>
concept Tweenable = requires(T a, T b, float t) {
    { core::Lerp(a, b, t) } -> std::same_as<T>;
    { detail::Distance(a, b) } -> std::same_as<float>;
};

}  // namespace brindlemoor::tween

namespace brindlemoor::tween::detail {

// Moves one value from what the getter reads at the start to the end value, through the setter.
template <Tweenable T>
class ValueTween final : public TweenNode {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using EndOf = std::function<T(const T& start)>;

    ValueTween(Getter getter_, Setter setter_, EndOf endOf_, double durationOrSpeed, TweenSettings settings_)
        : TweenNode(std::move(settings_)),
          getter(std::move(getter_)),
          setter(std::move(setter_)),
          endOf(std::move(endOf_)),
          lap(durationOrSpeed),
          speed(durationOrSpeed) {
        if (!getter || !setter || !endOf) {
            throw std::invalid_argument("A value tween needs a getter, a setter and an end value");
        }
        if (Settings().speedBased ? !(speed > 0) || !std::isfinite(speed)
                                  : !(lap >= 0) || !std::isfinite(lap)) {
            throw std::invalid_argument(
                Settings().speedBased ? "A speed-based tween needs a finite speed above 0"
                                      : "A tween's duration must be a finite number of seconds, 0 or more");
        }
    }

    bool HasFixedDuration() const override { return !Settings().speedBased; }

protected:
    void Begin() override {
        from = getter();
        to = endOf(from);
        if (Settings().speedBased) {
            lap = Distance(from, to) / speed;
        }
    }

    double LapDuration() const override { return lap; }

    void Seek(double time, const StopCheck&) override {
        const double eased = Evaluate(Settings().ease, lap > 0 ? time / lap : 1.0);
        // Exactly the end value at the end: a + (b - a) * 1 can miss b by a rounding step.
        setter(eased == 1.0 ? to : core::Lerp(from, to, static_cast<float>(eased)));
    }

private:
    Getter getter;
    Setter setter;
    EndOf endOf;
    double lap;
    double speed;
    T from{};
    T to{};
};

}  // namespace brindlemoor::tween::detail
