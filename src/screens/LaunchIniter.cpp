/*
 * Writes process-wide settings in Awake: vertical sync first, then the target frame rate, the
 * latter only for a refresh rate above 0.
 */
#include "screens/LaunchIniter.h"

#include "platform/settings/EngineSettings.h"

namespace brindlemoor::screens {

void LaunchIniter::Awake() {
    settings::EngineSettings& settings = settings::EngineSettings::Process();
    settings.VSyncCount().SetValue(1);
    const int refreshRate = settings.ScreenRefreshRate().Value();
    if (refreshRate > 0) {
        settings.TargetFrameRate().SetValue(refreshRate);
    }
}

}  // namespace brindlemoor::screens
