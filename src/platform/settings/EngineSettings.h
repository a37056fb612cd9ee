#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace brindlemoor::settings {

// The engine settings the game changes while it runs, process-wide: the time scale (the factor on
// all scaled frame time; 0 pauses game time) and the target frame rate (-1 for the platform's
// rate). Every runtime follows both from its creation on; the kit's TimeUtils and FPSUtils are
// the game's handles on them. Main thread only, like any reactive property.
class EngineSettings {
public:
    static EngineSettings& Process();

    rx::ReactiveProperty<float>& TimeScale() { return timeScale; }
    rx::ReactiveProperty<int>& TargetFrameRate() { return targetFrameRate; }

    // Back to a time scale of 1 and the platform's frame rate. Each test world starts so, whatever
    // the test before it set.
    void Reset();

private:
    EngineSettings() = default;

    rx::ReactiveProperty<float> timeScale{1.0f};
    rx::ReactiveProperty<int> targetFrameRate{-1};
};

}  // namespace brindlemoor::settings
