#include "platform/settings/EngineSettings.h"

namespace brindlemoor::settings {

EngineSettings& EngineSettings::Process() {
    // Never destroyed: frame loops may still read it while the process shuts down.
    static EngineSettings* settings = new EngineSettings();
    return *settings;
}

void EngineSettings::Reset() {
    timeScale.SetValue(1.0f);
    targetFrameRate.SetValue(-1);
    maximumDeltaTime.SetValue(DefaultMaximumDeltaTime);
    vSyncCount.SetValue(1);
    screenRefreshRate.SetValue(0);
}

}  // namespace brindlemoor::settings
