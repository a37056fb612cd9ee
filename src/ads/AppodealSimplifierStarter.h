#pragma once

#include "kit/BaseScenelet.h"

namespace brindlemoor::ads {

// Initialises the ad wrapper when its scene starts (unless told not to); Initialize() may also be
// called from scene events.
class AppodealSimplifierStarter : public kit::BaseScenelet {
public:
    bool initializeOnStart = true;

    void Initialize();

    void Awake() override;
    void Start() override;
};

}  // namespace brindlemoor::ads
