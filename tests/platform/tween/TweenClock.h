#pragma once

#include "platform/core/FrameTime.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::tween {

// A simulated frame loop for tween tests: each Step is one frame of `dt` seconds of host time.
struct TweenClock {
    core::FrameTime time;
    TweenManager manager{time};

    void BeginFrame(double dt) {
        time.frameCount += 1;
        time.unscaledDeltaTime = dt;
        time.deltaTime = dt * time.timeScale;
        time.unscaledTime += dt;
        time.time += time.deltaTime;
    }
    void Step(double dt) {
        BeginFrame(dt);
        manager.Update(time);
    }
};

}  // namespace brindlemoor::tween
