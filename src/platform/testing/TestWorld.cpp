#include "platform/testing/TestWorld.h"

#include <algorithm>
#include <stdexcept>

#include "platform/settings/EngineSettings.h"

namespace brindlemoor::testing {

TestWorld::TestWorld(double stepSeconds) : step(stepSeconds) {
    if (!(stepSeconds > 0)) {
        throw std::invalid_argument("TestWorld needs a positive time step");
    }
    // The settings are process-wide: a test that paused time must not pause the next one.
    settings::EngineSettings::Process().Reset();
    runtime = std::make_unique<runtime::Runtime>(timers);
}

TestWorld::~TestWorld() = default;

void TestWorld::RunStep(double seconds) {
    // Summed steps drift by rounding (ten steps of 0.1 s make 0.9999999...), so timers that fall
    // due within a microsecond of the frame's host time fire in it, as task waits do.
    timers.AdvanceTo(Time().unscaledTime + seconds + 1e-6);
    runtime->RunFrame(seconds);
    ThrowFaults();
}

void TestWorld::ThrowFaults() {
    const std::vector<log::Entry> faults = Log().TakeFaults();
    if (!faults.empty()) {
        throw LoggedFault("Fault logged: " + faults.front().text);
    }
}

void TestWorld::RunFrame() {
    RunStep(step);
}

void TestWorld::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunStep(step);
    }
}

void TestWorld::AdvanceMilliseconds(double milliseconds) {
    const double target = Time().unscaledTime + milliseconds / 1000.0;
    // Within a microsecond counts as arrived, as the task waits compare their times.
    while (target - Time().unscaledTime > 1e-6) {
        RunStep(std::min(step, target - Time().unscaledTime));
    }
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        RunStep(step);
    }
    return condition();
}

engine::Scene& TestWorld::LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder) {
    auto& scenes = Engine().Scenes();
    scenes.Register(name, std::move(builder));
    auto operation = scenes.LoadSceneAsync(name);
    const bool loaded = RunUntil([&] { return operation->IsDone(); }, 100);
    engine::Scene* active = scenes.ActiveScene();
    if (!loaded || active == nullptr || active->Name() != name) {
        throw std::runtime_error("Scene '" + name + "' did not load");
    }
    return *active;
}

}  // namespace brindlemoor::testing
