#pragma once

#include <string_view>

#include "kit/BaseScenelet.h"

namespace brindlemoor::kit {

// Switches the camera between the states of its animation controller; scene events call it.
class CameraStateChanger : public BaseScenelet {
public:
    void TutorialNext(std::string_view cameraStateTrigger);
    // Whether the controller on this object declares a trigger of exactly this name.
    bool IsValidTrigger(std::string_view triggerName) const;
};

}  // namespace brindlemoor::kit
