#pragma once

#include <string>

#include "kit/BaseScenelet.h"
#include "platform/core/Math.h"

namespace brindlemoor::kit {

// An on-screen frame-rate counter. The frame time is smoothed so that each new frame weighs half.
class FPSVisualizer : public BaseScenelet {
public:
    // What the immediate-mode interface draws, in screen pixels from the top-left corner.
    struct Label {
        std::string text;
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
        core::Color color;
        int fontSize = 0;
    };

    void Update() override;
    // One pass of the interface drawing: refreshes `text` and returns the label to draw.
    Label OnGUI(float screenWidth);

    int fontSize = 20;
    core::Color fontColor = core::Color::Black();
    int topOffset = 50;
    double deltaTime = 0;
    int fps = 0;
    std::string text;
};

}  // namespace brindlemoor::kit
