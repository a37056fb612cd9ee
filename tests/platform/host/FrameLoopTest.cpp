#include "platform/host/FrameLoop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/NullHost.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/settings/EngineSettings.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/TargetTweens.h"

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

input::InputEvent Event(input::InputEventKind kind) {
    input::InputEvent event;
    event.kind = kind;
    return event;
}

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() {
        settings::EngineSettings::Process().Reset();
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

// The time a frame plays, given the host time that passed and what the host reported that frame.
struct PlayedCase {
    const char* name;
    std::vector<input::InputEventKind> before;  // events of earlier frames, one frame each
    std::vector<input::InputEventKind> events;  // this frame's
    double hostSeconds;
    double maximumDeltaTime;
    double played;
};

class FramePlayedTime : public FrameLoopTest, public ::testing::WithParamInterface<PlayedCase> {};

TEST_P(FramePlayedTime, IsCappedAndLeavesOutTheBackground) {
    const PlayedCase& played = GetParam();
    settings::EngineSettings::Process().MaximumDeltaTime().SetValue(played.maximumDeltaTime);
    for (input::InputEventKind kind : played.before) {
        host.PushEvent(Event(kind));
        loop.RunFrame(0.02);
    }
    for (input::InputEventKind kind : played.events) {
        host.PushEvent(Event(kind));
    }
    loop.RunFrame(played.hostSeconds);
    EXPECT_DOUBLE_EQ(runtime.Engine().Time().unscaledDeltaTime, played.played);
    settings::EngineSettings::Process().Reset();
}

using Kind = input::InputEventKind;
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePlayedTime,
    ::testing::Values(
        PlayedCase{"UsualFrame", {}, {}, 0.016, 0.1, 0.016},
        PlayedCase{"BehindAFullScreenVideo", {}, {}, 30, 0.1, 0.1},
        PlayedCase{"ShorterSetting", {}, {}, 0.5, 0.05, 0.05},
        PlayedCase{"InTheBackground", {Kind::Background}, {}, 0.5, 0.1, 0},
        PlayedCase{"FirstFrameBack", {Kind::Background}, {Kind::Foreground}, 30, 0.1, 1.0 / 60},
        PlayedCase{"AwayAndBackInOneFrame", {}, {Kind::Background, Kind::Foreground}, 30, 0.1, 1.0 / 60}),
    [](const ::testing::TestParamInfo<PlayedCase>& param) { return std::string(param.param.name); });

// A still picture is drawn once; a change, a lost picture, or a loop that draws every frame draws
// again.
TEST_F(FrameLoopTest, AnUnchangedFrameIsNotDrawnAgainWhenAskedNotTo) {
    auto& camera = runtime.Engine().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.SetMain(true);
    auto& sprite = runtime.Engine().CreateObject("Sprite").AddComponent<render::SpriteRenderer>();
    loop.SetSkipUnchangedFrames(true);
    loop.RunFrame(0.02);
    const int presented = host.FramesPresented();
    const long triangles = host.Graphics().Triangles();
    EXPECT_TRUE(loop.LastFrameDrawn());
    loop.RunFrame(0.02);
    loop.RunFrame(0.02);
    EXPECT_FALSE(loop.LastFrameDrawn());
    EXPECT_EQ(host.FramesPresented(), presented);
    EXPECT_EQ(host.Graphics().Triangles(), triangles) << "nothing was sent to the device either";

    sprite.SetColor({1, 0, 0, 1});
    loop.RunFrame(0.02);
    EXPECT_TRUE(loop.LastFrameDrawn()) << "a colour changed";
    sprite.Transform().SetPosition({0.001f, 0, 0});
    loop.RunFrame(0.02);
    EXPECT_TRUE(loop.LastFrameDrawn()) << "a sprite moved";
    loop.RunFrame(0.02);
    EXPECT_FALSE(loop.LastFrameDrawn());
    host.RequestRedraw();
    loop.RunFrame(0.02);
    EXPECT_TRUE(loop.LastFrameDrawn()) << "the window lost its picture";
    loop.SetClearColor({0, 0, 1, 1});
    loop.RunFrame(0.02);
    EXPECT_TRUE(loop.LastFrameDrawn()) << "the colour behind everything changed";

    loop.SetSkipUnchangedFrames(false);
    loop.RunFrame(0.02);
    EXPECT_TRUE(loop.LastFrameDrawn());
}

// A window loop waits for input only when nothing could change the picture by itself, and the frame
// after the wait plays the whole time waited, so waits and tweens keep their exact times.
TEST_F(FrameLoopTest, WaitsForInputOnlyWhenIdle) {
    auto& camera = runtime.Engine().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.SetMain(true);
    auto& sprite = runtime.Engine().CreateObject("Sprite").AddComponent<render::SpriteRenderer>();
    loop.SetSkipUnchangedFrames(true);
    loop.RunFrame(0.02);
    loop.RunFrame(0.02);
    EXPECT_TRUE(loop.IsIdle());

    auto fade = runtime.Tweens().PlayUnowned(tween::AlphaTo(sprite, 0, 0.2, {.delay = 0.5}));
    loop.RunFrame(0.02);
    loop.RunFrame(0.02);
    EXPECT_FALSE(loop.LastFrameDrawn()) << "the fade waits for its delay";
    EXPECT_FALSE(loop.IsIdle()) << "a tween is on its way";
    loop.WaitForNextFrame(host.NowSeconds(), 0.02);
    EXPECT_DOUBLE_EQ(host.SecondsWaited(), 0) << "only the rest of the frame is slept";
    while (fade.IsActive()) {
        loop.RunFrame(0.02);
    }
    loop.RunFrame(0.02);
    EXPECT_TRUE(loop.IsIdle());

    host.PushEvent(Touch(input::InputEventKind::PointerDown, 1));
    loop.RunFrame(0.02);
    EXPECT_FALSE(loop.IsIdle()) << "input came";
    loop.RunFrame(0.02);
    ASSERT_TRUE(loop.IsIdle());

    const double before = runtime.Engine().Time().unscaledTime;
    loop.WaitForNextFrame(host.NowSeconds(), 0.02);
    EXPECT_DOUBLE_EQ(host.SecondsWaited(), FrameLoop::IdleWaitLimitSeconds);
    loop.RunFrame(FrameLoop::IdleWaitLimitSeconds);
    EXPECT_DOUBLE_EQ(runtime.Engine().Time().unscaledTime - before, FrameLoop::IdleWaitLimitSeconds)
        << "the time waited is played, not capped";

    runtime.Engine().MainThread().Post([] {});
    EXPECT_FALSE(loop.IsIdle()) << "work from another thread waits for a frame";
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
