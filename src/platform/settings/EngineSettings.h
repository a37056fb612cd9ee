#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace brindlemoor::settings {

// The engine settings the game changes while it runs, process-wide: the time scale (the factor on
// all scaled frame time; 0 pauses game time), the target frame rate (-1 for the platform's
// rate) and the longest frame a host plays, in seconds (a frame that took longer, behind a
// full-screen video or a stalled machine, plays only this much). Every runtime follows the first
// two from its creation on, and the host's frame loop the third; the kit's TimeUtils and FPSUtils
// are the game's handles on them. The vertical synchronisation count (0: frames are shown as soon
// as drawn, 1: on the display's refresh) is followed by a window's host, which also reports the
// refresh rate of the screen's current resolution (0: not known, as without a display). Main
// thread only, like any reactive property.
class EngineSettings {
public:
    static constexpr double DefaultMaximumDeltaTime = 0.1;

    static EngineSettings& Process();

    rx::ReactiveProperty<float>& TimeScale() { return timeScale; }
    rx::ReactiveProperty<int>& TargetFrameRate() { return targetFrameRate; }
    rx::ReactiveProperty<double>& MaximumDeltaTime() { return maximumDeltaTime; }
    rx::ReactiveProperty<int>& VSyncCount() { return vSyncCount; }
    rx::ReactiveProperty<int>& ScreenRefreshRate() { return screenRefreshRate; }

    // Back to a time scale of 1, the platform's frame rate, frames of at most 100 ms, frames shown on
    // the refresh and no known refresh rate. Each test world starts so, whatever the test before it set.
    void Reset();

private:
    EngineSettings() = default;

    rx::ReactiveProperty<float> timeScale{1.0f};
    rx::ReactiveProperty<int> targetFrameRate{-1};
    rx::ReactiveProperty<double> maximumDeltaTime{DefaultMaximumDeltaTime};
    rx::ReactiveProperty<int> vSyncCount{1};
    rx::ReactiveProperty<int> screenRefreshRate{0};
};

}  // namespace brindlemoor::settings
