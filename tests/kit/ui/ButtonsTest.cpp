#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/InterfaceFixture.h"
#include "kit/ui/UIReactiveAcceptButton.h"
#include "kit/ui/UITargetFollower.h"
#include "kit/ui/UIToggleColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Toggle.h"

namespace brindlemoor::kit {
namespace {

class AcceptButtonTest : public ::testing::Test, public testing::InterfaceFixture {
protected:
    UIReactiveAcceptButton& MakeButton(UIReactiveAcceptButton::Settings settings = {}) {
        auto& object = Element("Restart", {540, 960}, {200, 100});
        object.AddComponent<ui::Button>();
        normal = Element("Label", {0, 0}, {10, 10}, &object).GetComponent<ui::Image>();
        accepting = Element("Sure", {0, 0}, {10, 10}, &object).GetComponent<ui::Image>();
        auto& button = object.AddComponent<UIReactiveAcceptButton>(
            std::vector<ui::Graphic*>{normal}, std::vector<ui::Graphic*>{accepting}, settings);
        subscriptions.push_back(
            button.OnClickNormal().Subscribe([this](rx::Unit) { heard.push_back("normal"); }));
        subscriptions.push_back(
            button.OnAccepted().Subscribe([this](rx::Unit) { heard.push_back("accepted"); }));
        subscriptions.push_back(
            button.onClickDisabled().Subscribe([this](rx::Unit) { heard.push_back("disabled"); }));
        return button;
    }
    void Tap() { Click({540, 960}); }

    ui::Graphic* normal = nullptr;
    ui::Graphic* accepting = nullptr;
    std::vector<std::string> heard;
    std::vector<rx::Subscription> subscriptions;
};

TEST_F(AcceptButtonTest, AFirstTapAsksASecondAcceptsAndTheGraphicsCrossFade) {
    UIReactiveAcceptButton& button = MakeButton();
    EXPECT_FLOAT_EQ(normal->Color().a, 1);
    EXPECT_FALSE(accepting->Enabled()) << "set without a fade when created";

    Tap();
    EXPECT_TRUE(button.IsAcceptMode());
    world.AdvanceMilliseconds(220);  // a full fade at 5 per second
    EXPECT_FLOAT_EQ(accepting->Color().a, 1);
    EXPECT_TRUE(accepting->Enabled());
    EXPECT_FALSE(normal->Enabled());
    Tap();
    EXPECT_FALSE(button.IsAcceptMode());
    EXPECT_EQ(heard, (std::vector<std::string>{"normal", "accepted"}));
    EXPECT_TRUE(world.Log().Contains("[UIReactiveAcceptButton] - ***: Auto switch"));
}

TEST_F(AcceptButtonTest, WithoutAutoSwitchOnlyOtherCodeChangesTheState) {
    UIReactiveAcceptButton& button = MakeButton({.autoSwitchStates = false});
    Tap();
    Tap();
    button.SetAcceptMode(true);
    Tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"normal", "normal", "accepted"}));
    EXPECT_TRUE(button.IsAcceptMode());
}

TEST_F(AcceptButtonTest, ASubscriberThatSetsAcceptModeIsNotUndone) {
    UIReactiveAcceptButton& button = MakeButton();
    auto toAccept = button.OnClickNormal().Subscribe([&](rx::Unit) { button.SetAcceptMode(true); });
    Tap();
    EXPECT_TRUE(button.IsAcceptMode());
}

TEST_F(AcceptButtonTest, TwoQuickChangesLeaveEveryGraphicAtTheLastState) {
    UIReactiveAcceptButton& button = MakeButton();
    button.SetAcceptMode(true);
    Frame();
    button.SetAcceptMode(false);
    world.AdvanceMilliseconds(300);
    EXPECT_FLOAT_EQ(normal->Color().a, 1);
    EXPECT_TRUE(normal->Enabled());
    EXPECT_FLOAT_EQ(accepting->Color().a, 0);
    EXPECT_FALSE(accepting->Enabled());
}

TEST_F(AcceptButtonTest, ATapOnADisabledButtonGoesToTheDisabledStreamAndKeepsTheState) {
    UIReactiveAcceptButton& button = MakeButton();
    button.SetEnabled(false);
    Tap();
    button.Invoke();
    EXPECT_FALSE(button.IsAcceptMode());
    EXPECT_EQ(heard, (std::vector<std::string>{"disabled", "disabled"})) << "the tap and the call";
}

TEST_F(AcceptButtonTest, ASpeedNotAboveZeroIsAFaultNamingTheObject) {
    MakeButton({.animationSpeed = 0});
    EXPECT_THROW(Frame(), brindlemoor::testing::LoggedFault);
    EXPECT_TRUE(world.Log().Contains("UIReactiveAcceptButton on 'Restart'"));
}

TEST(UIToggleColorTest, ColoursFollowTheToggleWhileActive) {
    testing::InterfaceFixture ui;
    auto& object = ui.Element("Sound", {100, 100}, {50, 50});
    auto& toggle = object.AddComponent<ui::Toggle>();
    ui::Graphic* icon = object.GetComponent<ui::Image>();
    toggle.SetIsOnWithoutNotify(true);
    object.AddComponent<UIToggleColor>(std::vector<ui::Graphic*>{icon});
    EXPECT_EQ(icon->Color(), (core::Color{0, 1, 0, 1}));
    toggle.SetIsOn(false);
    EXPECT_EQ(icon->Color(), core::Color::White());
    object.GetComponent<UIToggleColor>()->SetEnabled(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(icon->Color(), core::Color::White()) << "not listening while inactive";
}

class TargetFollowerTest : public ::testing::Test, public testing::InterfaceFixture {
protected:
    TargetFollowerTest() {
        auto& cameraObject = world.Engine().CreateObject("Main Camera");
        cameraObject.Transform().SetPosition({540, 960, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(960);
        target = &world.Engine().CreateObject("Glass");
        target->Transform().SetPosition({300, 400, 5});
    }

    engine::GameObject* target = nullptr;
};

TEST_F(TargetFollowerTest, AWorldTargetIsProjectedAndTheFollowerKeepsItsDepth) {
    auto& marker = Element("Marker", {0, 0}, {10, 10});
    marker.Transform().SetPosition({0, 0, 7});
    auto& follower = marker.AddComponent<UITargetFollower>();
    follower.isTargetWorldSpaced = true;
    follower.screenOffset = {0, 20, 0};
    Frame();
    EXPECT_FLOAT_EQ(marker.Transform().Position().x, 0) << "no target: it stays";

    follower.target = engine::HandleOf(target->Transform());
    Frame();
    EXPECT_FLOAT_EQ(marker.Transform().Position().x, 300);
    EXPECT_FLOAT_EQ(marker.Transform().Position().y, 420);
    EXPECT_FLOAT_EQ(marker.Transform().Position().z, 7);

    target->Transform().SetPosition({200, 100, -50});  // behind the camera
    Frame();
    EXPECT_FLOAT_EQ(marker.Transform().Position().x, 200) << "placed where it projects";
}

TEST_F(TargetFollowerTest, AnInterfaceTargetTakesTheCanvasScaleAndWithoutACanvasScaleOneOnce) {
    canvas->GameObject().AddComponent<ui::CanvasScaler>();
    canvas->SetScreenSize({540, 960});  // half the reference: scale 0.5
    Frame();
    auto& marker = Element("Marker", {0, 0}, {10, 10});
    auto& follower = marker.AddComponent<UITargetFollower>();
    follower.PersistantPosition = true;
    follower.persistantTarget = {100, 100, 0};
    follower.screenOffset = {40, 0, 0};
    Frame();
    EXPECT_FLOAT_EQ(marker.Transform().Position().x, 120);

    auto& loose = world.Engine().CreateObject("Loose").AddComponent<UITargetFollower>();
    loose.PersistantPosition = true;
    loose.persistantTarget = {100, 100, 0};
    loose.screenOffset = {40, 0, 0};
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(loose.Transform().Position().x, 140);
    int lines = 0;
    for (const auto& entry : world.Log().Entries()) {
        lines += entry.text.find("No parent canvas") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace brindlemoor::kit
