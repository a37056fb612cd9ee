#include "kit/popups/UIPopUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/InterfaceFixture.h"
#include "platform/tasks/NextValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TweenAnimation.h"

namespace brindlemoor::kit {
namespace {

// Runs a screen's waits as its own.
class Screen : public BaseScenelet {};

class UIPopUpTest : public ::testing::Test, public testing::InterfaceFixture {
protected:
    // A full-screen pop-up whose dimmer is its own image, fading in 0.3 s and scaling in 0.5 s.
    UIPopUp& MakePopUp(const std::string& name) {
        auto& object = Element(name, {540, 960}, {1080, 1920});
        object.AddComponent<ui::CanvasGroup>();
        object.AddComponent<ui::TweenAnimation>(
            world.Tweens(), ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                                         .from = core::Vec3{0.5f, 0.5f, 1},
                                                         .to = core::Vec3{1, 1, 1},
                                                         .duration = 0.5});
        object.AddComponent<ui::TweenAnimation>(
            world.Tweens(),
            ui::TweenAnimation::Settings{
                .kind = ui::TweenAnimation::Kind::Fade, .from = 0.f, .to = 1.f, .duration = 0.3});
        return object.AddComponent<UIPopUp>();
    }

    float Alpha(const UIPopUp& popUp) { return popUp.GetComponent<ui::CanvasGroup>()->Alpha(); }
};

TEST_F(UIPopUpTest, ANewPopUpReportsItselfClosedOnceAndIsHiddenFromItsFirstFrame) {
    std::vector<std::string> heard;
    auto closes = UIPopUp::OnCloseAny().Subscribe([&](const engine::Handle<UIPopUp>& popUp) {
        heard.push_back("close " + popUp->GameObject().Name());
    });
    auto opens = UIPopUp::OnOpenAny().Subscribe(
        [&](const engine::Handle<UIPopUp>& popUp) { heard.push_back("open " + popUp->GameObject().Name()); });

    UIPopUp& popUp = MakePopUp("Settings");
    EXPECT_EQ(heard, (std::vector<std::string>{"close Settings"}));
    Frame();
    EXPECT_FALSE(popUp.GameObject().ActiveSelf()) << "nobody opened it";

    EXPECT_TRUE(popUp.Open());
    EXPECT_FALSE(popUp.Open()) << "already open";
    popUp.Close();
    popUp.Close();
    EXPECT_EQ(heard, (std::vector<std::string>{"close Settings", "open Settings", "close Settings"}));
}

TEST_F(UIPopUpTest, OpensWithItsAnimationsAndDeactivatesWhenTheShortestHasPlayedBack) {
    UIPopUp& popUp = MakePopUp("Offer");
    Frame();
    ASSERT_TRUE(popUp.Open());
    EXPECT_TRUE(popUp.GameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(popUp), 0) << "restarted from the beginning";
    world.AdvanceMilliseconds(300);
    EXPECT_FLOAT_EQ(Alpha(popUp), 1);
    EXPECT_TRUE(world.Log().Contains("[UIPopUp] - ***: ")) << "the show has completed";

    popUp.Close();
    world.AdvanceMilliseconds(280);
    EXPECT_TRUE(popUp.GameObject().ActiveSelf()) << "still fading out";
    world.AdvanceMilliseconds(40);
    EXPECT_FALSE(popUp.GameObject().ActiveSelf()) << "the fade, the shorter one, has played back";

    ASSERT_TRUE(popUp.Open(true));
    EXPECT_FLOAT_EQ(Alpha(popUp), 1) << "forced: at the end at once";
    EXPECT_TRUE(popUp.GameObject().ActiveSelf());
    popUp.Close(true);
    EXPECT_FLOAT_EQ(Alpha(popUp), 0);
    EXPECT_FALSE(popUp.GameObject().ActiveSelf()) << "forced: hidden at once";
}

TEST_F(UIPopUpTest, APopUpWithoutAnimationsNeverDeactivatesItself) {
    auto& object = Element("Plain", {540, 960}, {100, 100});
    UIPopUp& popUp = object.AddComponent<UIPopUp>();
    popUp.Open();
    Frame();
    popUp.Close();
    world.AdvanceMilliseconds(1000);
    EXPECT_TRUE(object.ActiveSelf());
}

tasks::Task<> WaitForClose(UIPopUp& popUp, std::vector<std::string>& heard) {
    struct Ended {
        std::vector<std::string>& heard;
        ~Ended() { heard.push_back("ended"); }
    } ended{heard};
    co_await tasks::NextValue(popUp.OnClosed());
    heard.push_back("closed");
}

TEST_F(UIPopUpTest, AScreenAwaitsTheCloseAndADestroyedPopUpEndsTheWait) {
    Screen& screen = world.Engine().CreateObject("Screen").AddComponent<Screen>();
    UIPopUp& first = MakePopUp("First");
    UIPopUp& second = MakePopUp("Second");
    first.Open();
    second.Open();
    std::vector<std::string> firstHeard;
    std::vector<std::string> secondHeard;
    screen.Run(WaitForClose(first, firstHeard));
    screen.Run(WaitForClose(second, secondHeard));

    world.AdvanceMilliseconds(100);
    first.Close();
    EXPECT_EQ(firstHeard, (std::vector<std::string>{"closed", "ended"}));

    second.GameObject().Destroy();
    Frame();
    EXPECT_EQ(secondHeard, (std::vector<std::string>{"ended"})) << "cancelled, never closed";
}

TEST_F(UIPopUpTest, TheDimmerOfAnOpenPopUpTakesThePressesMeantForWhatIsBelow) {
    int clicks = 0;
    auto& below = Element("Restart", {540, 960}, {200, 100}).AddComponent<ui::Button>();
    auto subscription = below.OnClick().Subscribe([&](rx::Unit) { ++clicks; });
    UIPopUp& popUp = MakePopUp("Settings");
    Frame();

    popUp.Open();
    Click({540, 960});
    EXPECT_EQ(clicks, 0);
    popUp.Close();
    world.AdvanceMilliseconds(500);
    Click({540, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace brindlemoor::kit
