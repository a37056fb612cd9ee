#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/tween/Tween.h"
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

// A float the tests animate, with a record of what happened to its tweens.
struct TweenedValue : ::testing::Test {
    TweenClock clock;
    float value = 0;
    std::vector<std::string> events;

    Tween ValueTo(float to, double duration, TweenSettings settings = {}) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, to, duration,
                         std::move(settings));
    }
    std::function<void()> Record(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

}  // namespace brindlemoor::tween
