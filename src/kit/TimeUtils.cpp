#include "kit/TimeUtils.h"

#include "platform/settings/EngineSettings.h"

namespace brindlemoor::kit {

TimeUtils::TimeUtils() : timeScale(settings::EngineSettings::Process().TimeScale()) {}

TimeUtils& TimeUtils::Instance() {
    // Never destroyed: frame loops may still read it while the process shuts down.
    static TimeUtils* instance = new TimeUtils();
    return *instance;
}

void TimeUtilsComponent::Awake() {
    UpdateParameters();
    AddSubscription(TimeUtils::Instance().timeScale.Subscribe([this](float scale) { timeScale = scale; }));
}

void TimeUtilsComponent::UpdateParameters() {
    TimeUtils::Instance().timeScale.SetValue(timeScale);
}

}  // namespace brindlemoor::kit
