#include "platform/host/FrameLoop.h"

#include <gtest/gtest.h>

#include "platform/host/NullHost.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::host {
namespace {

input::InputEvent Touch(input::InputEventKind kind, float x) {
    input::InputEvent event;
    event.kind = kind;
    event.device = input::PointerDevice::Touch;
    event.pointerId = 7;
    event.position = {x, 100};
    return event;
}

// Writes down, in its Update, the input events it sees.
class InputProbe : public engine::Component {
public:
    explicit InputProbe(input::InputQueue& queue) : input(queue) {}
    void Update() override {
        for (const input::InputEvent& event : input.Events()) {
            seen.push_back(event.position.x);
        }
        framesUpdated++;
    }

    input::InputQueue& input;
    std::vector<float> seen;
    int framesUpdated = 0;
};

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() {
        runtime.Engine().Scenes().Register("Scene", [](engine::Scene&) {});
        runtime.Engine().Scenes().LoadSceneAsync("Scene");
        loop.RunFrame(0.02);
    }

    rx::ManualTimerScheduler timers;
    NullHost host;
    runtime::Runtime runtime{timers};
    FrameLoop loop{host, runtime};
};

TEST_F(FrameLoopTest, EventsOfTheHostReachEveryUpdateOfTheNextFrameOnce) {
    auto& probe = runtime.Engine().CreateObject("Probe").AddComponent<InputProbe>(loop.Input());
    loop.RunFrame(0.02);  // the probe starts
    host.PushEvent(Touch(input::InputEventKind::PointerDown, 1));
    host.PushEvent(Touch(input::InputEventKind::PointerMove, 2));
    loop.RunFrame(0.02);
    EXPECT_EQ(probe.seen, (std::vector<float>{1, 2}));
    loop.RunFrame(0.02);
    EXPECT_EQ(probe.seen.size(), 2u) << "a frame's events are not seen again";
    EXPECT_FALSE(loop.QuitRequested());

    input::InputEvent quit;
    quit.kind = input::InputEventKind::Quit;
    host.PushEvent(quit);
    loop.RunFrame(0.02);
    EXPECT_TRUE(loop.QuitRequested());
}

TEST_F(FrameLoopTest, DrawsTheMainCamerasWorldEveryFrame) {
    auto& camera = runtime.Engine().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.SetMain(true);
    runtime.Engine().CreateObject("Sprite").AddComponent<render::SpriteRenderer>();
    loop.RunFrame(0.02);
    EXPECT_EQ(host.Graphics().Triangles(), 2);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f) << "the camera takes the screen's shape";
    EXPECT_EQ(host.FramesPresented(), 2);
    EXPECT_THROW(loop.RunFrame(0.02, std::filesystem::path("frame.png")), std::logic_error)
        << "the null host has no image to save";
}

TEST(FrameLoop, AroundATestWorldPassesGoingToTheBackgroundAndBackToTheEngine) {
    testing::TestWorld world;
    NullHost host;
    FrameLoop loop(host, world.Engine(), [&world](double) { world.RunFrame(); });
    input::InputEvent away;
    away.kind = input::InputEventKind::Background;
    host.PushEvent(away);
    loop.RunFrame(world.StepSeconds());
    EXPECT_TRUE(world.Engine().IsApplicationPaused());
    EXPECT_EQ(world.Time().frameCount, 1) << "the test world ran the frame";

    input::InputEvent back;
    back.kind = input::InputEventKind::Foreground;
    host.PushEvent(back);
    loop.RunFrame(world.StepSeconds());
    EXPECT_FALSE(world.Engine().IsApplicationPaused());
}

}  // namespace
}  // namespace brindlemoor::host
