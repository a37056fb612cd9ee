#pragma once

#include <memory>

#include "platform/core/ThreadCurrent.h"
#include "platform/di/Containers.h"
#include "platform/engine/Engine.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/MainThreadTimerScheduler.h"
#include "platform/rx/Subscription.h"
#include "platform/rx/TimerScheduler.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::runtime {

// One frame loop with everything wired into it: the engine, the task scheduler (made current on
// this thread), the frame scheduler of streams, the tween manager, the project-wide container and
// the process-wide time scale and frame-rate settings (settings::EngineSettings). A host (the
// desktop window, a phone, the test world) owns one and calls RunFrame once per frame.
//
// Inside a frame, after the components' Update: coroutines resume, frame-delayed stream values
// arrive, then tweens move; LateUpdate follows. See docs/engine.md for the whole frame.
class Runtime {
public:
    // `timers` is the clock of timers (the thread pool's, or a test's manual clock); components get
    // timers on it whose actions run on this loop's main thread.
    explicit Runtime(rx::TimerScheduler& timers);
    // Destroys the scene objects first (each component's work ends with it), then kills the tweens
    // left, while the schedulers they use still exist.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void RunFrame(double unscaledDeltaSeconds);
    // A task waits, a tween plays or a frame-delayed value is on its way: a later frame may change
    // something without any input.
    bool HasPendingWork() const;

    engine::Engine& Engine() { return engine; }
    tasks::TaskScheduler& Tasks() { return tasks; }
    rx::FrameScheduler& Frames() { return frames; }
    tween::TweenManager& Tweens() { return tweens; }
    // Timers whose actions run on the main thread, at the start of a frame.
    rx::TimerScheduler& Timers() { return mainThreadTimers; }
    di::Containers& Containers() { return containers; }
    di::Container& Project() { return containers.Project(); }

    // The runtime whose RunFrame this thread drives, or nullptr.
    static Runtime* Current();

private:
    engine::Engine engine;
    tasks::TaskScheduler tasks{engine.Time()};
    tasks::TaskScheduler::ScopedCurrent currentTasks{tasks};
    rx::FrameScheduler frames;
    tween::TweenManager tweens{engine.Time()};
    tween::TweenManager::ScopedCurrent currentTweens{tweens};
    rx::TimerScheduler& timers;
    rx::MainThreadTimerScheduler mainThreadTimers{timers, engine.MainThread()};
    di::Containers containers{engine};
    rx::Subscription timeScaleSetting;
    rx::Subscription frameRateSetting;
    core::ThreadCurrent<Runtime>::Scoped currentRuntime{*this};  // last: current once all is made
};

}  // namespace brindlemoor::runtime
