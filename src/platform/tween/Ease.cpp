#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace brindlemoor::tween {
namespace {

constexpr double BackOvershoot = 1.70158;
constexpr double BackInOutOvershoot = BackOvershoot * 1.525;
constexpr double Pi = std::numbers::pi;

double Linear(double t) {
    return t;
}
double InSine(double t) {
    return 1 - std::cos(t * Pi / 2);
}
double OutSine(double t) {
    return std::sin(t * Pi / 2);
}
double InOutSine(double t) {
    return -(std::cos(Pi * t) - 1) / 2;
}
double InQuad(double t) {
    return t * t;
}
double OutQuad(double t) {
    return 1 - (1 - t) * (1 - t);
}
double InOutQuad(double t) {
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}
double InCubic(double t) {
    return t * t * t;
}
double OutCubic(double t) {
    return 1 - std::pow(1 - t, 3);
}
double InOutCubic(double t) {
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}
double InBack(double t) {
    return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
}
double OutBack(double t) {
    const double u = t - 1;
    return 1 + u * u * ((BackOvershoot + 1) * u + BackOvershoot);
}
double InOutBack(double t) {
    constexpr double c = BackInOutOvershoot;
    if (t < 0.5) {
        return std::pow(2 * t, 2) * ((c + 1) * 2 * t - c) / 2;
    }
    return (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

// Rounding can leave a formula a hair off 0 or 1 at its ends; pinning the ends makes them exact.
template <double (*Curve)(double)>
double Pinned(double t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return Curve(t);
}

}  // namespace

const std::array<EaseFunction, EaseCount>& EaseTable() {
    // In the order of the Ease enumeration.
    static constexpr std::array<EaseFunction, EaseCount> table = {
        Pinned<Linear>,  Pinned<InSine>,    Pinned<OutSine>,   Pinned<InOutSine>, Pinned<InQuad>,
        Pinned<OutQuad>, Pinned<InOutQuad>, Pinned<InCubic>,   Pinned<OutCubic>,  Pinned<InOutCubic>,
        Pinned<InBack>,  Pinned<OutBack>,   Pinned<InOutBack>,
    };
    return table;
}

}  // namespace brindlemoor::tween
