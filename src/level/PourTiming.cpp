/*
 * Derives every duration of a pour from one factor, Scale, applied to the designed times, so the
 * flow, the glides and the clips stay in step.
 */
#include "level/PourTiming.h"

#include <algorithm>
#include <cmath>

#include "level/GlassClips.h"

namespace brindlemoor::level {
namespace {

constexpr double DesignedMoveSeconds = 0.5;

double DesignedTotalMilliseconds(int layers) {
    return level::FlowMilliseconds(layers) + DesignedMoveSeconds * 1000;
}

}  // namespace

PourTiming PourTiming::Faster(int times) const {
    // Speeds multiply: Faster(2) on a timing already at 2 gives 4.
    return PourTiming(style, speed * std::max(1, times));
}

double PourTiming::Scale(int layers) const {
    switch (style) {
        case Style::Designed:
            return 1.0 / speed;
        case Style::Brisk:
            // One layer is designed at 1666 + 500 = 2166 ms, so the factor is about 0.46: 769 ms
            // of flow and 0.23 s of glide.
            return BriskMilliseconds / DesignedTotalMilliseconds(layers) / speed;
        case Style::Reduced:
            return static_cast<double>(ReducedMilliseconds) / level::FlowMilliseconds(layers) / speed;
    }
    return 1.0;
}

int PourTiming::FlowMilliseconds(int layers) const {
    return static_cast<int>(std::lround(level::FlowMilliseconds(layers) * Scale(layers)));
}

double PourTiming::MoveSeconds(int layers) const {
    return Travels() ? DesignedMoveSeconds * Scale(layers) : 0.0;
}

float PourTiming::ClipSpeed(int layers) const {
    return static_cast<float>(1.0 / Scale(layers));
}

}  // namespace brindlemoor::level
