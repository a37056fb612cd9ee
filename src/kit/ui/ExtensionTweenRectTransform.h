#pragma once

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSettings.h"

namespace brindlemoor::tween {
class TweenManager;
}

namespace brindlemoor::ui {
class RectTransform;
}

namespace brindlemoor::kit {

// Tweens of an interface rectangle's size and edges, from their current values, started at once on
// `tweens` (the default curve unless the settings name another). They die with the rectangle. The
// edge tweens write one coordinate of a corner offset and read the other afresh at every step.
struct ExtensionTweenRectTransform {
    static tween::TweenHandle TweenResize(tween::TweenManager& tweens, ui::RectTransform& rt, core::Vec2 to,
                                          double duration, tween::TweenSettings settings = {});
    static tween::TweenHandle TweenLocalResizeRight(tween::TweenManager& tweens, ui::RectTransform& rt,
                                                    float to, double duration,
                                                    tween::TweenSettings settings = {});
    static tween::TweenHandle TweenLocalResizeTop(tween::TweenManager& tweens, ui::RectTransform& rt,
                                                  float to, double duration,
                                                  tween::TweenSettings settings = {});
    static tween::TweenHandle TweenLocalResizeLeft(tween::TweenManager& tweens, ui::RectTransform& rt,
                                                   float to, double duration,
                                                   tween::TweenSettings settings = {});
    static tween::TweenHandle TweenLocalResizeBottom(tween::TweenManager& tweens, ui::RectTransform& rt,
                                                     float to, double duration,
                                                     tween::TweenSettings settings = {});
};

}  // namespace brindlemoor::kit
