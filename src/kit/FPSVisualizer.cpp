#include "kit/FPSVisualizer.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::kit {

void FPSVisualizer::Update() {
    deltaTime = (deltaTime + GameObject().Engine().Time().deltaTime) * 0.5;
    // With game time paused the smoothed time reaches 0; show 0 rather than divide by it.
    fps = deltaTime > 0 ? static_cast<int>(1.0 / deltaTime) : 0;
}

FPSVisualizer::Label FPSVisualizer::OnGUI(float screenWidth) {
    text = fmt::format("FPS: {}", fps);
    return Label{text, screenWidth - 100, static_cast<float>(topOffset), 150, 20, fontColor, fontSize};
}

}  // namespace brindlemoor::kit
