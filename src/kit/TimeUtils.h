#pragma once

#include "kit/BaseScenelet.h"
#include "platform/rx/ReactiveProperty.h"

namespace brindlemoor::kit {

// The game's time scale, process-wide: the engine's own setting (settings::EngineSettings), which
// every frame loop follows, so 0 pauses all scaled game time.
class TimeUtils {
public:
    static TimeUtils& Instance();

    rx::ReactiveProperty<float>& timeScale;

private:
    TimeUtils();
};

// Applies the time scale set in the scene when it is created, then shows whatever scale is in
// force, whoever set it last.
class TimeUtilsComponent : public BaseScenelet {
public:
    void Awake() override;
    void UpdateParameters();

    float timeScale = 1;
};

}  // namespace brindlemoor::kit
