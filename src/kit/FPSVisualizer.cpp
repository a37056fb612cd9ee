#include "kit/FPSVisualizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::kit {

void FPSVisualizer::Update() {
    deltaTime = (deltaTime + GameObject().Engine().Time().deltaTime) * 0.5;
    // With game time paused the smoothed time halves every frame towards 0: the rate is capped where
    // it no longer fits an int, and 0 is shown once the time is 0, rather than dividing by it.
    const double rate = deltaTime > 0 ? 1.0 / deltaTime : 0.0;
    fps = static_cast<int>(std::min(rate, static_cast<double>(std::numeric_limits<int>::max())));
}

FPSVisualizer::Label FPSVisualizer::OnGUI(float screenWidth) {
    text = fmt::format("FPS: {}", fps);
    return Label{text, screenWidth - 100, static_cast<float>(topOffset), 150, 20, fontColor, fontSize};
}

}  // namespace brindlemoor::kit
