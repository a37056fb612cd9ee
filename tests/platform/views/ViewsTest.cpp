#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/input/InputQueue.h"
#include "platform/services/Assets.h"
#include "platform/settings/EngineSettings.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TabToggle.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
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

// A switch is tapped like a button: each click that flips it signals, a change from code does not.
TEST_F(ViewsTest, ASignalButtonOnAToggleSignalsItsClicks) {
    auto& object = world.Engine().CreateObject("Sound");
    auto& toggle = object.AddComponent<ui::Toggle>();
    object.AddComponent<SignalButton>(signals, "Settings", "Sound");
    world.RunFrame();
    std::vector<std::string> clicks;
    auto listening = signals.ButtonSignals().Subscribe([&](const ButtonSignal& signal) {
        clicks.push_back(signal.category + "/" + signal.name + (toggle.IsOn() ? " on" : " off"));
    });
    ui::PointerEventData click;
    toggle.OnPointerClick(click);
    toggle.SetIsOn(false);
    toggle.OnPointerClick(click);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Settings/Sound on", "Settings/Sound on"}));
}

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

TEST_F(ViewsTest, HideEndsWhenTheFiniteAnimationsHavePlayedBackAndStopsTheEndlessOnes) {
    struct Case {
        const char* what;
        double fade;    // 0: no finite animation
        double hidden;  // milliseconds after the hide when the object is inactive
    };
    for (const Case& c : {Case{"a fade and a pulse", 0.5, 500}, Case{"only a pulse", 0, 0}}) {
        View& view = MakeView("Popup", c.what, c.fade);
        auto& button = view.GameObject().AddChild("VideoButton");
        auto& pulse = button.AddComponent<ui::TweenAnimation>(
            world.Tweens(), ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                                         .from = core::Vec3{1, 1, 1},
                                                         .to = core::Vec3{1.1f, 1.1f, 1},
                                                         .duration = 0.3,
                                                         .loops = -1});
        world.RunFrame();
        view.Show();
        world.AdvanceMilliseconds(700);
        EXPECT_TRUE(pulse.IsPlaying()) << c.what;

        view.Hide();
        if (c.hidden > 0) {
            world.AdvanceMilliseconds(c.hidden - 20);
            EXPECT_TRUE(view.GameObject().ActiveSelf()) << c.what << ": the fade still plays";
            world.AdvanceMilliseconds(20);
        }
        EXPECT_FALSE(view.GameObject().ActiveSelf()) << c.what;
        EXPECT_FALSE(pulse.IsPlaying()) << c.what;

        view.Show();
        EXPECT_TRUE(pulse.IsPlaying()) << c.what << ": the pulse starts again with the view";
    }
}

TEST_F(ViewsTest, ViewsOnInactiveObjectsAreKnownFromTheSceneSetUp) {
    engine::GameObject* popup = nullptr;
    world.LoadScene("Meta", [&](engine::Scene& scene) {
        auto& closed = scene.CreateObject("SettingsPopup");
        closed.SetActive(false);  // authored closed
        closed.AddComponent<ui::CanvasGroup>();
        closed.AddComponent<View>(signals, "Popup", "Settings");
        auto& parent = scene.CreateObject("Panels");
        parent.SetActive(false);
        parent.AddChild("Shop").AddComponent<View>(signals, "Screen", "Shop");
        popup = &closed;
    });
    // Added after the set-up, on an object that is inactive too.
    auto& later = world.Engine().CreateObject("Offer");
    later.SetActive(false);
    later.AddComponent<View>(signals, "Popup", "GameHints");

    for (const auto& [category, name] :
         {std::pair{"Popup", "Settings"}, {"Screen", "Shop"}, {"Popup", "GameHints"}}) {
        EXPECT_NE(signals.FindView(category, name), nullptr) << category << "/" << name;
    }
    EXPECT_TRUE(signals.Command("Popup", "Settings", ViewCommand::Show));
    EXPECT_TRUE(popup->ActiveSelf());
    world.RunFrame();
    EXPECT_TRUE(popup->ActiveSelf()) << "shown before it woke, it stays shown at its first frame";
    popup->Destroy();
    world.RunFrame();
    EXPECT_EQ(signals.FindView("Popup", "Settings"), nullptr);
}

TEST_F(ViewsTest, ViewOnUnscaledTimeShowsAndHidesWhileTheGameIsPaused) {
    settings::EngineSettings::Process().TimeScale().SetValue(0);
    View& view = MakeView("Popup", "Pause", 0.2);
    view.SetUnscaledTime(true);
    const auto& group = *view.GetComponent<ui::CanvasGroup>();
    world.RunFrame();
    view.Show();
    world.AdvanceMilliseconds(200);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    view.Hide();
    world.AdvanceMilliseconds(200);
    EXPECT_FALSE(view.GameObject().ActiveSelf());
}

TEST_F(ViewsTest, HideSkipsTheDelaysTheShowWaited) {
    View& view = MakeView("Popup", "Settings", 0.2);
    auto& panel = view.GameObject().AddChild("Panel");
    panel.AddComponent<ui::TweenAnimation>(
        world.Tweens(), ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                                     .from = core::Vec3{0, 0, 0},
                                                     .to = core::Vec3{1, 1, 1},
                                                     .duration = 0.2,
                                                     .delay = 0.3});
    world.RunFrame();
    view.Show();
    world.AdvanceMilliseconds(300);
    EXPECT_EQ(panel.Transform().LocalScale(), (core::Vec3{0, 0, 0})) << "the panel waits for the dimmer";
    world.AdvanceMilliseconds(200);
    view.Hide();
    world.AdvanceMilliseconds(200);
    EXPECT_FALSE(view.GameObject().ActiveSelf()) << "both played back together, without the delay";
}

TEST_F(ViewsTest, TabsShowAndHideTheirPagesThroughTheirViews) {
    auto& group = world.Engine().CreateObject("Tabs").AddComponent<ui::ToggleGroup>();
    std::vector<View*> pages;
    std::vector<ui::TabToggle*> tabs;
    for (const char* name : {"Skins", "Backgrounds"}) {
        auto& tab = world.Engine().CreateObject(std::string(name) + "Tab").AddComponent<ui::TabToggle>();
        View& page = MakeView("ShopPage", name, 0.4);
        tab.SetGroup(&group);
        tab.SetPage(page.GameObject());
        tabs.push_back(&tab);
        pages.push_back(&page);
    }
    world.RunFrame();
    tabs[0]->SetIsOn(true);
    world.AdvanceMilliseconds(400);
    tabs[1]->SetIsOn(true);
    world.AdvanceMilliseconds(200);
    EXPECT_NEAR(pages[0]->GetComponent<ui::CanvasGroup>()->Alpha(), 0.5f, 1e-4) << "the old page fades out";
    EXPECT_TRUE(pages[0]->GameObject().ActiveSelf());
    EXPECT_NEAR(pages[1]->GetComponent<ui::CanvasGroup>()->Alpha(), 0.5f, 1e-4) << "the new page fades in";
    world.AdvanceMilliseconds(200);
    EXPECT_FALSE(pages[0]->GameObject().ActiveSelf());
    EXPECT_EQ(published, (std::vector<std::string>{"ShopPage/Skins:Show", "ShopPage/Skins:Hide",
                                                   "ShopPage/Backgrounds:Show"}));
}

TEST_F(ViewsTest, FlowShowsItsStartAndChecksViewsWhenARuleFiresSoLaterScenesMayHoldThem) {
    const Flow flow = Flow::Parse(nlohmann::json::parse(R"({
        "start": [{"show": ["Screen", "Launch"]}],
        "rules": [{"on": {"stream": ["Launch", "Done"]},
                   "do": [{"hide": ["Screen", "Launch"]}, {"show": ["Screen", "Main"]}]}]})"),
                                  "ui/flow");
    world.LoadScene("Launch", [&](engine::Scene& scene) {
        scene.CreateObject("Launch").AddComponent<View>(signals, "Screen", "Launch");
        scene.CreateObject("Flow").AddComponent<UiFlow>(signals, flow);
    });
    world.RunFrame();
    ASSERT_NE(signals.FindView("Screen", "Launch"), nullptr);
    EXPECT_TRUE(signals.FindView("Screen", "Launch")->IsVisible()) << "the start rule";

    world.Engine().Scenes().Register("Meta", [&](engine::Scene& scene) {
        auto& main = scene.CreateObject("Main");
        main.SetActive(false);
        main.AddComponent<View>(signals, "Screen", "Main");
    });
    auto load = world.Engine().Scenes().LoadSceneAsync("Meta", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(world.RunUntil([&] { return load->IsDone(); }));
    signals.Send("Launch", "Done");
    EXPECT_TRUE(signals.FindView("Screen", "Main")->IsVisible());
    EXPECT_FALSE(signals.FindView("Screen", "Launch")->IsVisible());
    EXPECT_FALSE(world.Log().Contains(log::Level::Error, "Screen")) << "no view was unknown when used";
}

TEST_F(ViewsTest, FlowNamingAnUnknownViewFailsTheFrameNamingTheFileAndRunsNothingOfTheRule) {
    View& game = MakeView("Screen", "Game", 0);
    world.Engine().CreateObject("Flow").AddComponent<UiFlow>(
        signals, Flow::Parse(nlohmann::json::parse(R"({"rules": [{"on": {"stream": ["Game", "Completed"]},
            "do": [{"hide": ["Screen", "Game"]}, {"show": ["Screen", "GameComplete"]}]}]})"),
                             "ui/flow"));
    world.RunFrame();
    game.InstantShow();
    signals.Send("Game", "Completed");
    try {
        world.RunFrame();
        FAIL() << "expected the frame to fail";
    } catch (const testing::LoggedFault& fault) {
        EXPECT_NE(std::string(fault.what()).find("UI flow ui/flow: unknown view \"Screen\"/\"GameComplete\""),
                  std::string::npos)
            << fault.what();
    }
    EXPECT_TRUE(game.IsVisible()) << "a rule with an unknown view runs none of its actions";

    EXPECT_FALSE(signals.Command("Screen", "GameComplete", ViewCommand::Show));
    EXPECT_THROW(world.RunFrame(), testing::LoggedFault) << "a command from the game's code fails alike";
}

TEST_F(ViewsTest, BackKeyRunsTheRuleOfTheTopViewOnly) {
    input::InputQueue queue;
    world.Engine().CreateObject("EventSystem").AddComponent<ui::EventSystem>(queue);
    View& main = MakeView("Screen", "Main", 0);
    View& game = MakeView("Screen", "Game", 0);
    View& settings = MakeView("Popup", "Settings", 0);
    View& hints = MakeView("Popup", "GameHints", 0);
    world.Engine().CreateObject("Flow").AddComponent<UiFlow>(signals,
                                                             Flow::Parse(nlohmann::json::parse(R"({"rules": [
            {"on": {"back": ["Popup", "Settings"]}, "do": [{"hide": ["Popup", "Settings"]}]},
            {"on": {"back": ["Popup", "GameHints"]}, "do": [{"hide": ["Popup", "GameHints"]}]},
            {"on": {"back": ["Screen", "Game"]}, "do": [{"hide": ["Screen", "Game"]}, {"show": ["Screen", "Main"]}]}]})")));
    auto back = [&] {
        input::InputEvent press;
        press.kind = input::InputEventKind::Back;
        queue.Push(press);
        queue.BeginFrame();
        world.RunFrame();
    };
    world.RunFrame();
    game.Show();
    settings.Show();
    hints.Show();
    back();
    EXPECT_FALSE(hints.IsVisible()) << "the top pop-up closes";
    EXPECT_TRUE(settings.IsVisible()) << "one pop-up per press";
    back();
    EXPECT_FALSE(settings.IsVisible());
    EXPECT_TRUE(game.IsVisible());
    back();
    EXPECT_FALSE(game.IsVisible());
    EXPECT_TRUE(main.IsVisible()) << "then one screen back";
    published.clear();
    back();
    EXPECT_TRUE(published.empty()) << "nothing on the main screen";
}

TEST(FlowTest, BadDocumentsAreRefusedWithTheirFault) {
    struct Case {
        const char* document;
        const char* fault;
    };
    for (const Case& c : {
             Case{R"({})", "\"rules\" list"},
             Case{R"([])", "the document must be an object"},
             Case{R"({"rules": [], "begin": []})", "unknown key \"begin\" in the document"},
             Case{R"({"rules": [{"on": {"tap": ["A", "B"]}, "do": []}]})",
                  "unknown key \"tap\" in rule 0.on"},
             Case{R"({"rules": [{"on": {}, "do": []}]})", "one \"stream\", \"button\" or \"back\""},
             Case{R"({"rules": [{"on": {"stream": ["A", "B"], "button": ["C", "D"]}, "do": []}]})",
                  "one \"stream\", \"button\" or \"back\""},
             Case{R"({"rules": [{"on": {"stream": ["A", "B"]}, "dO": []}]})", "unknown key \"dO\" in rule 0"},
             Case{R"({"rules": [{"on": {"stream": ["A", "B"]}}]})", "rule 0 needs \"on\" and a \"do\" list"},
             Case{R"({"rules": [{"on": {"stream": ["A"]}, "do": []}]})", "rule 0.on.stream"},
             Case{R"({"rules": [{"on": {"back": "Popup"}, "do": []}]})", "rule 0.on.back"},
             Case{R"({"rules": [{"on": {"stream": ["A", "B"]}, "do": [{"open": ["S", "V"]}]}]})",
                  "unknown action open"},
             Case{R"({"start": {"show": ["S", "V"]}, "rules": []})", "start must be a list"},
         }) {
        try {
            Flow::Parse(nlohmann::json::parse(c.document), "ui/test");
            ADD_FAILURE() << "accepted " << c.document;
        } catch (const FlowError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.fault), std::string::npos) << text;
            EXPECT_EQ(text.rfind("UI flow ui/test: ", 0), 0u) << text;
        }
    }
}

TEST(FlowTest, EveryBadFileIsOneFlowErrorNamingIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brindlemoor-flow-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "ui");
    std::ofstream(folder / "ui" / "broken.json") << R"({"rules": [)";
    std::ofstream(folder / "ui" / "shape.json") << R"({"rules": [{"on": {"stream": ["A", "B"]}, "dO": []}]})";
    const services::FileAssets assets(folder);
    for (const std::string name : {"ui/missing", "ui/broken", "ui/shape"}) {
        try {
            UiFlow::Load(assets, name);
            ADD_FAILURE() << "loaded " << name;
        } catch (const FlowError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("UI flow " + name + ": ", 0), 0u) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(FlowTest, GameFlowFileLoadsAndPlayLeavesTheMainScreenForTheLevel) {
    const services::FileAssets assets(BRINDLEMOOR_ASSETS_DIR);
    const Flow flow = UiFlow::Load(assets, "ui/flow");
    ASSERT_FALSE(flow.rules.empty());
    // A change of screen hides first: the level-completed screen replaces the level screen.
    EXPECT_EQ(flow.rules[0].category, "Game");
    EXPECT_EQ(flow.rules[0].name, "Completed");
    EXPECT_EQ(flow.rules[0].actions.back().name, "GameCompleted");
    const auto play = std::find_if(flow.rules.begin(), flow.rules.end(), [](const Flow::Rule& rule) {
        return rule.category == "Main" && rule.name == "Play";
    });
    ASSERT_NE(play, flow.rules.end());
    EXPECT_EQ(play->source, Flow::Source::Button);
    ASSERT_EQ(play->actions.size(), 2u);
    EXPECT_EQ(play->actions[0].command, ViewCommand::Hide) << "a change of screen hides first";
    EXPECT_EQ(play->actions[0].name, "Main");
    EXPECT_EQ(play->actions[1].name, "Game");
}

}  // namespace
}  // namespace brindlemoor::views

namespace brindlemoor::views {
namespace {

// A pop-up's panel flies in (a scale) over a fading dimmer; with reduced motion only the fade plays.
TEST_F(ViewsTest, WithReducedMotionAViewFadesAndWhatMovesStaysAtItsEnd) {
    struct Case {
        bool reduced;
        float scaleMidway;     // the panel 100 ms into the show
        bool activeAfterFade;  // 300 ms into the hide, the dimmer faded out
    };
    for (const Case c : {Case{false, 0.2f, true}, Case{true, 1.0f, false}}) {
        SCOPED_TRACE(c.reduced ? "reduced motion" : "full motion");
        signals.SetReducedMotion(c.reduced);
        View& view = MakeView("Popup", c.reduced ? "Reduced" : "Full", 0.25);
        auto& panel = view.GameObject().AddChild("Panel");
        panel.AddComponent<ui::TweenAnimation>(
            world.Tweens(), ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                                         .from = core::Vec3{0, 0, 1},
                                                         .to = core::Vec3{1, 1, 1},
                                                         .duration = 0.5,
                                                         .ease = tween::Ease::Linear});
        const auto& group = *view.GetComponent<ui::CanvasGroup>();
        world.RunFrame();
        view.Show();
        world.AdvanceMilliseconds(100);
        EXPECT_NEAR(panel.Transform().LocalScale().x, c.scaleMidway, 0.05f);
        EXPECT_NEAR(group.Alpha(), 0.4f, 0.05f) << "the fade plays either way";
        world.AdvanceMilliseconds(500);
        view.Hide();
        world.AdvanceMilliseconds(100);
        EXPECT_NEAR(panel.Transform().LocalScale().x, c.reduced ? 1.0f : 0.8f, 0.05f);
        world.AdvanceMilliseconds(200);
        EXPECT_EQ(view.GameObject().ActiveSelf(), c.activeAfterFade);
        world.AdvanceMilliseconds(400);
        EXPECT_FALSE(view.GameObject().ActiveSelf());
    }
}

}  // namespace
}  // namespace brindlemoor::views
