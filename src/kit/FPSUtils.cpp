#include "kit/FPSUtils.h"

#include "platform/settings/EngineSettings.h"

namespace brindlemoor::kit {

FPSUtils::FPSUtils() : fpsLimit(settings::EngineSettings::Process().TargetFrameRate()) {}

FPSUtils& FPSUtils::Instance() {
    // Never destroyed: frame loops may still read it while the process shuts down.
    static FPSUtils* instance = new FPSUtils();
    return *instance;
}

void FPSUtilsComponent::Awake() {
    UpdateParameters();
    AddSubscription(FPSUtils::Instance().fpsLimit.Subscribe([this](int limit) { fpsLimit = limit; }));
}

void FPSUtilsComponent::UpdateParameters() {
    FPSUtils::Instance().fpsLimit.SetValue(fpsLimit);
}

}  // namespace brindlemoor::kit
