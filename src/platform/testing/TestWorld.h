#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/log/CaptureSink.h"
#include "platform/runtime/Runtime.h"
#include "platform/rx/ManualTimerScheduler.h"

namespace brindlemoor::testing {

// A headless frame loop for tests: fixed time steps, a timer clock that moves with host time, the
// engine settings at their defaults, and every log line captured. A frame in which a fault was
// logged (log::Fault) throws LoggedFault, so no test passes over one. Tests build scenes, run frames and
// check what happened "1000 ms after" something exactly, without waiting for a real clock.
class LoggedFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TestWorld {
public:
    // `stepSeconds` is the host time of one frame.
    explicit TestWorld(double stepSeconds = 0.02);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    runtime::Runtime& Runtime() { return *runtime; }
    engine::Engine& Engine() { return runtime->Engine(); }
    tasks::TaskScheduler& Tasks() { return runtime->Tasks(); }
    tween::TweenManager& Tweens() { return runtime->Tweens(); }
    rx::FrameScheduler& Frames() { return runtime->Frames(); }
    // Timers (delayed saves, for one) fire on the test's thread as host time passes.
    rx::ManualTimerScheduler& Timers() { return timers; }
    di::Container& Project() { return runtime->Project(); }
    log::CaptureSink& Log() { return logCapture.Sink(); }

    double StepSeconds() const { return step; }
    const core::FrameTime& Time() const { return runtime->Engine().Time(); }

    // One frame of one step: due timers fire first, then the engine runs the frame.
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `milliseconds` of host time have passed; the last frame is shortened so
    // that the clock lands exactly on the target.
    void AdvanceMilliseconds(double milliseconds);
    // Runs frames until `condition` holds (checked before each frame); false if it never did
    // within `maxFrames`.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000);

    // Registers a scene builder, loads the scene (replacing what is loaded) and runs frames until
    // it is the active scene. Throws std::runtime_error when it does not load.
    engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder);

private:
    void RunStep(double seconds);
    void ThrowFaults();

    double step;
    log::ScopedCapture logCapture;
    rx::ManualTimerScheduler timers;
    std::unique_ptr<runtime::Runtime> runtime;
};

}  // namespace brindlemoor::testing
