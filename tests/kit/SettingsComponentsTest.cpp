#include <gtest/gtest.h>

#include <limits>

#include "kit/FPSUtils.h"
#include "kit/FPSVisualizer.h"
#include "kit/TimeUtils.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::kit {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { world.Engine().Scenes().CreateScene("Test"); }

    testing::TestWorld world{0.02};
};

TEST_F(SettingsTest, TimeScaleZeroPausesGameTimeAndTheComponentShowsIt) {
    auto& component = world.Engine().CreateObject("Time").AddComponent<TimeUtilsComponent>();
    EXPECT_DOUBLE_EQ(world.Engine().TimeScale(), 1.0) << "the scene's value of 1 applied on creation";

    TimeUtils::Instance().timeScale.SetValue(0);
    EXPECT_EQ(component.timeScale, 0);
    world.RunFrames(10);
    const double paused = world.Time().time;
    world.RunFrames(10);
    EXPECT_DOUBLE_EQ(world.Time().time, paused);
    EXPECT_GT(world.Time().unscaledTime, paused);
}

TEST_F(SettingsTest, ComponentAppliesItsOwnValueWhenCreated) {
    auto& object = world.Engine().CreateObject("Time");
    object.SetActive(false);
    auto& component = object.AddComponent<TimeUtilsComponent>();
    component.timeScale = 0.5f;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(TimeUtils::Instance().timeScale.Value(), 0.5f);
    EXPECT_DOUBLE_EQ(world.Engine().TimeScale(), 0.5);
}

TEST_F(SettingsTest, FrameRateLimitFollowsTheSettingAndMinusOneRestoresTheDefault) {
    auto& component = world.Engine().CreateObject("Fps").AddComponent<FPSUtilsComponent>();
    FPSUtils::Instance().fpsLimit.SetValue(30);
    EXPECT_EQ(world.Engine().TargetFrameRate(), 30);
    EXPECT_EQ(component.fpsLimit, 30);
    FPSUtils::Instance().fpsLimit.SetValue(-1);
    EXPECT_EQ(world.Engine().TargetFrameRate(), -1);
}

TEST_F(SettingsTest, FrameCounterSmoothsEachFrameByHalf) {
    auto& counter = world.Engine().CreateObject("Fps").AddComponent<FPSVisualizer>();
    world.RunFrame();
    EXPECT_DOUBLE_EQ(counter.deltaTime, 0.01);
    EXPECT_EQ(counter.fps, 100) << "the first frame shows twice the true rate";
    world.RunFrame();
    EXPECT_DOUBLE_EQ(counter.deltaTime, 0.015);
    EXPECT_EQ(counter.fps, 66);

    const auto label = counter.OnGUI(1080);
    EXPECT_EQ(label.text, "FPS: 66");
    EXPECT_EQ(counter.text, "FPS: 66");
    EXPECT_FLOAT_EQ(label.left, 980);
    EXPECT_FLOAT_EQ(label.top, 50);
    EXPECT_FLOAT_EQ(label.width, 150);
    EXPECT_FLOAT_EQ(label.height, 20);
    EXPECT_EQ(label.fontSize, 20);
}

TEST_F(SettingsTest, FrameCounterShowsZeroWhileGameTimeIsPaused) {
    auto& counter = world.Engine().CreateObject("Fps").AddComponent<FPSVisualizer>();
    world.RunFrame();
    TimeUtils::Instance().timeScale.SetValue(0);
    world.RunFrames(40);  // the smoothed time halves each frame: the rate outgrows an int
    EXPECT_EQ(counter.fps, std::numeric_limits<int>::max());
    world.RunFrames(2000);  // until the time reaches 0
    EXPECT_EQ(counter.deltaTime, 0);
    EXPECT_EQ(counter.fps, 0);
}

}  // namespace
}  // namespace brindlemoor::kit
