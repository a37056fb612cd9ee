#pragma once

#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"

namespace brindlemoor::tween {

// How a tween plays, given when it is made:
//   Tween::To(get, set, 1.f, 0.5, {.ease = Ease::OutBack, .onComplete = [] { ... }})
// Every field has a sensible default; designated initializers must keep this order.
struct TweenSettings {
    Ease ease = Ease::OutQuad;  // the curve of value tweens; a sequence's own time is linear
    double delay = 0;           // seconds before the start, once (loops do not repeat it)
    int loops = 1;              // laps to play; -1 = endless. Each lap restarts from the start values;
                                // a frame that laps an endless loop more than once skips the laps between
    bool speedBased = false;    // the duration argument is a speed in units per second
    bool unscaledTime = false;  // count host time instead of game time (top-level tweens only)
    TweenId id{};               // for TweenManager::Kill(id) (top-level tweens only)

    std::function<void()> onStart{};         // after the delay, the first time the tween starts
    std::function<void()> onStepComplete{};  // at the end of every lap
    std::function<void()> onComplete{};      // once, at the end of the last lap; never for a kill
    std::function<void()> onKill{};          // once, when the tween (or the sequence holding it) is removed:
                                             // done, killed or target gone
};

}  // namespace brindlemoor::tween
