#include "platform/runtime/Runtime.h"

#include "platform/settings/EngineSettings.h"

namespace brindlemoor::runtime {
Runtime::Runtime(rx::TimerScheduler& timerScheduler) : timers(timerScheduler) {
    engine.AddUpdateHook([this](const core::FrameTime& time) { tasks.Tick(time); });
    engine.AddUpdateHook([this](const core::FrameTime& time) { frames.Tick(time.frameCount); });
    engine.AddUpdateHook([this](const core::FrameTime& time) { tweens.Update(time); });
    // The settings are process-wide and outlive any one engine, so each engine follows them.
    settings::EngineSettings& settings = settings::EngineSettings::Process();
    timeScaleSetting = settings.TimeScale().Subscribe([this](float scale) { engine.SetTimeScale(scale); });
    frameRateSetting =
        settings.TargetFrameRate().Subscribe([this](int rate) { engine.SetTargetFrameRate(rate); });
    // Components ask for these like for any other shared object.
    containers.Project().BindInstance(tweens);
    containers.Project().BindInstance(frames);
    containers.Project().BindInstance<rx::TimerScheduler>(mainThreadTimers);
}

Runtime::~Runtime() {
    timeScaleSetting.Dispose();
    frameRateSetting.Dispose();
    engine.DestroyAllObjects();
    tweens.KillAll();
}

void Runtime::RunFrame(double unscaledDeltaSeconds) {
    engine.RunFrame(unscaledDeltaSeconds);
}

bool Runtime::HasPendingWork() const {
    return tasks.PendingCount() > 0 || tweens.ActiveCount() > 0 || frames.HasPending();
}

Runtime* Runtime::Current() {
    return core::ThreadCurrent<Runtime>::Get();
}

}  // namespace brindlemoor::runtime
