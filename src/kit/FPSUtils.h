#pragma once

#include "kit/BaseScenelet.h"
#include "platform/rx/ReactiveProperty.h"

namespace brindlemoor::kit {

// The target frame rate, process-wide; -1 means the platform's default rate. It is the engine's
// own setting (settings::EngineSettings), which every frame loop follows.
class FPSUtils {
public:
    static FPSUtils& Instance();

    rx::ReactiveProperty<int>& fpsLimit;

private:
    FPSUtils();
};

// Applies the frame-rate limit set in the scene when it is created, then shows whatever limit is
// in force, whoever set it last.
class FPSUtilsComponent : public BaseScenelet {
public:
    void Awake() override;
    void UpdateParameters();

    int fpsLimit = -1;
};

}  // namespace brindlemoor::kit
