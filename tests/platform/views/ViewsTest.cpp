#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/services/Assets.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/UiFlow.h"
#include "platform/views/View.h"

namespace brindlemoor::views {
namespace {

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Test");
        subscription = signals.ViewSignals().Subscribe([this](const ViewSignal& signal) {
            published.push_back(signal.category + "/" + signal.name + ":" +
                                std::string(ToString(signal.command)));
        });
    }

    // A view that fades its canvas group in over `seconds`.
    View& MakeView(const std::string& category, const std::string& name, double seconds = 0.5) {
        auto& object = world.Engine().CreateObject(name);
        object.AddComponent<ui::CanvasGroup>();
        if (seconds > 0) {
            object.AddComponent<ui::TweenAnimation>(
                world.Tweens(), ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Fade,
                                                             .from = 0.0f,
                                                             .to = 1.0f,
                                                             .duration = seconds,
                                                             .ease = tween::Ease::Linear});
        }
        return object.AddComponent<View>(signals, category, name);
    }

    Signals signals;  // outlives the views, which leave it when destroyed
    testing::TestWorld world;
    rx::Subscription subscription;
    std::vector<std::string> published;
};

TEST_F(ViewsTest, ViewStartsHiddenShowsWithItsAnimationAndDeactivatesWhenTheHideHasPlayed) {
    View& view = MakeView("Screen", "Game");
    const auto& group = *view.GetComponent<ui::CanvasGroup>();
    world.RunFrame();
    EXPECT_FALSE(view.GameObject().ActiveSelf()) << "hidden from its first frame";

    EXPECT_TRUE(signals.Command("Screen", "Game", ViewCommand::Show));
    EXPECT_TRUE(view.GameObject().ActiveSelf());
    EXPECT_EQ(published, std::vector<std::string>{"Screen/Game:Show"});
    world.AdvanceMilliseconds(250);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4);
    world.AdvanceMilliseconds(250);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);

    view.Show();
    EXPECT_EQ(published.size(), 1u) << "showing a shown view changes nothing";

    view.Hide();
    world.AdvanceMilliseconds(400);
    EXPECT_TRUE(view.GameObject().ActiveSelf()) << "still fading out";
    world.AdvanceMilliseconds(100);
    EXPECT_FALSE(view.GameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_EQ(published.back(), "Screen/Game:Hide");
}

TEST_F(ViewsTest, ShowDuringAHideTurnsBackFromWhereItIsAndInstantShowSkipsTheAnimation) {
    View& view = MakeView("Screen", "Shop");
    const auto& group = *view.GetComponent<ui::CanvasGroup>();
    world.RunFrame();
    view.InstantShow();
    EXPECT_FLOAT_EQ(group.Alpha(), 1);

    view.Hide();
    world.AdvanceMilliseconds(200);
    EXPECT_NEAR(group.Alpha(), 0.6f, 1e-4);
    view.ReverseHide();
    world.AdvanceMilliseconds(100);
    EXPECT_NEAR(group.Alpha(), 0.8f, 1e-4) << "forward from 0.6, not from 0";
    world.AdvanceMilliseconds(1000);
    EXPECT_TRUE(view.GameObject().ActiveSelf()) << "the turned-back hide never deactivates it";
    EXPECT_EQ(published, (std::vector<std::string>{"Screen/Shop:InstantShow", "Screen/Shop:Hide",
                                                   "Screen/Shop:ReverseHide"}));
}

TEST_F(ViewsTest, HideEndsWhenTheLongestAnimationBelowTheViewHasPlayedBack) {
    View& view = MakeView("Screen", "Settings", 0.2);
    auto& child = view.GameObject().AddChild("Panel");
    child.AddComponent<ui::TweenAnimation>(
        world.Tweens(), ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                                     .from = core::Vec3{0, 0, 0},
                                                     .to = core::Vec3{1, 1, 1},
                                                     .duration = 0.6});
    world.RunFrame();
    view.Show();
    world.AdvanceMilliseconds(600);
    EXPECT_EQ(child.Transform().LocalScale(), (core::Vec3{1, 1, 1}));
    view.Hide();
    world.AdvanceMilliseconds(400);
    EXPECT_TRUE(view.GameObject().ActiveSelf()) << "the fade is done, the panel still shrinks";
    world.AdvanceMilliseconds(200);
    EXPECT_FALSE(view.GameObject().ActiveSelf());
    EXPECT_EQ(child.Transform().LocalScale(), (core::Vec3{0, 0, 0}));
}

TEST_F(ViewsTest, FlowAnswersStreamAndButtonSignalsWithViewCommands) {
    View& completed = MakeView("Screen", "GameCompleted", 0);
    View& game = MakeView("Screen", "Game", 0);
    auto& buttonObject = world.Engine().CreateObject("Next");
    auto& button = buttonObject.AddComponent<ui::Button>();
    buttonObject.AddComponent<SignalButton>(signals, "GameCompleted", "Next");
    const Flow flow = Flow::Parse(nlohmann::json::parse(R"({"rules": [
        {"on": {"stream": ["Game", "Completed"]}, "do": [{"show": ["Screen", "GameCompleted"]}]},
        {"on": {"button": ["GameCompleted", "Next"]},
         "do": [{"hide": ["Screen", "GameCompleted"]}, {"instantShow": ["Screen", "Game"]}]}]})"));
    auto& runner = world.Engine().CreateObject("Flow").AddComponent<UiFlow>(signals, flow);
    world.RunFrame();

    signals.Send("Game", "Other");
    signals.Send("Other", "Completed");
    EXPECT_TRUE(published.empty()) << "category and name must both match";
    signals.Send("Game", "Completed");
    EXPECT_TRUE(completed.IsVisible());

    std::vector<std::string> buttons;
    auto buttonSubscription = signals.ButtonSignals().Subscribe([&](const ButtonSignal& signal) {
        buttons.push_back(signal.category + "/" + signal.name);
        EXPECT_EQ(signal.button.Get(), &buttonObject);
    });
    button.Press();
    EXPECT_EQ(buttons, std::vector<std::string>{"GameCompleted/Next"});
    EXPECT_FALSE(completed.IsVisible());
    EXPECT_TRUE(game.IsVisible());

    runner.SetEnabled(false);
    signals.Send("Game", "Completed");
    EXPECT_FALSE(completed.IsVisible()) << "a disabled flow does not listen";
}

TEST_F(ViewsTest, FlowNamingAnUnknownViewFailsAtLoadNamingIt) {
    MakeView("Screen", "Game", 0);
    const Flow flow = Flow::Parse(nlohmann::json::parse(
        R"({"rules": [{"on": {"stream": ["Game", "Completed"]}, "do": [{"show": ["Screen", "GameComplete"]}]}]})"));
    try {
        flow.RequireViews(signals);
        FAIL() << "expected an error";
    } catch (const FlowError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Screen\"/\"GameComplete\""), std::string::npos)
            << error.what();
    }

    world.Engine().CreateObject("Flow").AddComponent<UiFlow>(signals, flow);
    world.RunFrame();
    EXPECT_TRUE(world.Log().Contains("unknown view \"Screen\"/\"GameComplete\""))
        << "logged when the scene starts";
}

TEST(FlowTest, BadDocumentsAreRefusedWithTheirFault) {
    struct Case {
        const char* document;
        const char* fault;
    };
    for (const Case& c : {
             Case{R"({})", "\"rules\" list"},
             Case{R"({"rules": [{"on": {"tap": ["A", "B"]}, "do": []}]})", "\"stream\" or a \"button\""},
             Case{R"({"rules": [{"on": {"stream": ["A"]}, "do": []}]})", "rule 0.on.stream"},
             Case{R"({"rules": [{"on": {"stream": ["A", "B"]}, "do": [{"open": ["S", "V"]}]}]})",
                  "unknown action open"},
         }) {
        try {
            Flow::Parse(nlohmann::json::parse(c.document));
            ADD_FAILURE() << "accepted " << c.document;
        } catch (const FlowError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
}

TEST(FlowTest, GameFlowFileLoadsAndAnswersTheLevelControllersSignals) {
    const services::FileAssets assets(BRINDLEMOOR_ASSETS_DIR);
    const Flow flow = UiFlow::Load(assets, "ui/flow");
    ASSERT_FALSE(flow.rules.empty());
    EXPECT_EQ(flow.rules[0].category, "Game");
    EXPECT_EQ(flow.rules[0].name, "Completed");
    EXPECT_EQ(flow.rules[0].actions[0].name, "GameCompleted");
}

}  // namespace
}  // namespace brindlemoor::views
