#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Recorder.h"

namespace brindlemoor::engine {
namespace {

using testing::Journal;
using testing::Recorder;

class EngineFrame : public ::testing::Test {
protected:
    EngineFrame() { engine.Scenes().CreateScene("Test"); }
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
};

TEST_F(EngineFrame, TimeScaleZeroStopsGameTimeButNotUnscaledTime) {
    engine.RunFrame(0.5);
    engine.SetTimeScale(2);
    engine.RunFrame(0.25);
    EXPECT_DOUBLE_EQ(engine.Time().deltaTime, 0.5);
    EXPECT_DOUBLE_EQ(engine.Time().time, 1.0);
    engine.SetTimeScale(0);
    engine.RunFrame(0.25);
    engine.RunFrame(0.25);
    const core::FrameTime& time = engine.Time();
    EXPECT_EQ(time.frameCount, 4);
    EXPECT_DOUBLE_EQ(time.deltaTime, 0);
    EXPECT_DOUBLE_EQ(time.time, 1.0);
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime, 0.25);
    EXPECT_DOUBLE_EQ(time.unscaledTime, 1.25);
    EXPECT_DOUBLE_EQ(time.timeScale, 0);
}

TEST_F(EngineFrame, PhasesRunInTheFrameOrder) {
    auto& recorder = engine.CreateObject("a").AddComponent<Recorder>(journal, "a");
    recorder.onUpdate = [&](Recorder& self) {
        self.GameObject().Destroy();
        engine.MainThread().Post([&] { journal.push_back("posted"); });
    };
    engine.AddUpdateHook(
        [&](const core::FrameTime& time) { journal.push_back("hook " + std::to_string(time.frameCount)); });
    engine.AddLateUpdateHook([&](const core::FrameTime&) { journal.push_back("late hook"); });
    engine.MainThread().Post([&] { journal.push_back("queue"); });
    journal.clear();
    engine.RunFrame(0.016);
    EXPECT_EQ(journal,
              (Journal{"queue", "a.Start", "a.Update", "hook 1", "late hook", "a.OnDisable", "a.OnDestroy"}));
    journal.clear();
    engine.RunFrame(0.016);
    EXPECT_EQ(journal, (Journal{"posted", "hook 2", "late hook"}));
}

// A camera that frames its target in LateUpdate, and a marker that follows the target through the
// camera, made before the camera: the marker must see where the camera ended up this frame.
class Framer : public Component {
public:
    void LateUpdate() override { Transform().SetPosition({Transform().Position().x + 1, 0, 0}); }
};

class Follower : public Component {
public:
    explicit Follower(Journal& journalToWrite) : journal(journalToWrite) {}
    engine::Handle<engine::GameObject> camera;
    float seenCameraX = -1;
    void LateUpdate() override { journal.push_back("follower.LateUpdate"); }
    void PostLateUpdate() override {
        journal.push_back("follower.PostLateUpdate");
        seenCameraX = camera->Transform().Position().x;
    }

private:
    Journal& journal;
};

TEST_F(EngineFrame, PostLateUpdateRunsAfterEveryLateUpdateAndLateHook) {
    auto& follower = engine.CreateObject("Marker").AddComponent<Follower>(journal);
    auto& camera = engine.CreateObject("Camera");
    camera.AddComponent<Framer>();
    follower.camera = camera.Handle();
    engine.AddLateUpdateHook([&](const core::FrameTime&) { journal.push_back("late hook"); });
    journal.clear();
    engine.RunFrame(0.016);
    EXPECT_EQ(journal, (Journal{"follower.LateUpdate", "late hook", "follower.PostLateUpdate"}));
    EXPECT_FLOAT_EQ(follower.seenCameraX, 1) << "the camera's move of this frame is seen";
    engine.RunFrame(0.016);
    EXPECT_FLOAT_EQ(follower.seenCameraX, 2);
}

TEST_F(EngineFrame, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
    std::thread::id ranOn;
    std::thread worker([&] { engine.MainThread().Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id{});
    engine.RunFrame(0.016);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(EngineFrame, HooksCanBeRemovedEvenByEachOtherMidFrame) {
    int firstRuns = 0;
    int secondRuns = 0;
    HookId second;
    HookId first = engine.AddUpdateHook([&](const core::FrameTime&) {
        ++firstRuns;
        engine.RemoveHook(second);
    });
    second = engine.AddUpdateHook([&](const core::FrameTime&) { ++secondRuns; });
    engine.RunFrame(0.016);
    engine.RemoveHook(first);
    engine.RunFrame(0.016);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
}

TEST_F(EngineFrame, SettingsAndBadArguments) {
    EXPECT_EQ(engine.TargetFrameRate(), -1);
    engine.SetTargetFrameRate(30);
    EXPECT_EQ(engine.TargetFrameRate(), 30);
    EXPECT_THROW(engine.RunFrame(-0.1), std::invalid_argument);
    EXPECT_THROW(engine.SetTimeScale(-1), std::invalid_argument);
    engine.AddUpdateHook(
        [&](const core::FrameTime&) { EXPECT_THROW(engine.RunFrame(0.1), std::logic_error); });
    engine.RunFrame(0.016);
    EXPECT_EQ(engine.Time().frameCount, 1);
}

}  // namespace
}  // namespace brindlemoor::engine
