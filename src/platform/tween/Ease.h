#pragma once

#include <array>

namespace brindlemoor::tween {

// The easing curves. Each maps progress 0..1 to eased progress; In curves start slowly, Out curves
// end slowly, Back curves overshoot (by the classic 1.70158).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBack) + 1;

// Pure functions of progress. Every curve gives exactly 0 at 0 and exactly 1 at 1 (and holds
// those values outside 0..1), so a finished tween lands exactly on its end value.
using EaseFunction = double (*)(double progress);

const std::array<EaseFunction, EaseCount>& EaseTable();

inline double Evaluate(Ease ease, double progress) {
    return EaseTable()[static_cast<int>(ease)](progress);
}

}  // namespace brindlemoor::tween
