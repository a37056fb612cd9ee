#pragma once

#include <cstdint>

namespace brindlemoor::core {

// The clocks of one frame, in seconds. Game time is scaled by the time scale; unscaled time is
// what passed on the host. Both start at 0 and only grow.
struct FrameTime {
    double deltaTime = 0;          // scaled time of this frame
    double unscaledDeltaTime = 0;  // host time of this frame
    double time = 0;               // scaled time since start, including this frame
    double unscaledTime = 0;       // host time since start, including this frame
    double timeScale = 1;
    double pausedTime = 0;        // of `time`, what passed while the application was paused
    std::int64_t frameCount = 0;  // 1 for the first frame
};

}  // namespace brindlemoor::core
