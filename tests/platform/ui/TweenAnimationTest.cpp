#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/settings/EngineSettings.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenAnimation.h"

namespace brindlemoor::ui {
namespace {

using Kind = TweenAnimation::Kind;

class TweenAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { world.Engine().Scenes().CreateScene("Test"); }

    TweenAnimation& Make(TweenAnimation::Settings settings) {
        auto& animation =
            world.Engine().CreateObject("Panel").AddComponent<TweenAnimation>(world.Tweens(), settings);
        subscriptions.push_back(
            animation.OnComplete().Subscribe([this](const rx::Unit&) { heard.push_back("complete"); }));
        subscriptions.push_back(
            animation.OnRewind().Subscribe([this](const rx::Unit&) { heard.push_back("rewind"); }));
        subscriptions.push_back(
            animation.OnStepComplete().Subscribe([this](const rx::Unit&) { heard.push_back("step"); }));
        return animation;
    }

    testing::TestWorld world;
    std::vector<std::string> heard;
    std::vector<rx::Subscription> subscriptions;
};

TEST_F(TweenAnimationTest, PlaysForwardAndTurnsBackFromWhereItIs) {
    auto& animation = Make({.kind = Kind::LocalMove,
                            .from = core::Vec3{0, 0, 0},
                            .to = core::Vec3{100, 0, 0},
                            .duration = 1,
                            .ease = tween::Ease::Linear});
    const engine::Transform& transform = animation.Transform();
    animation.PlayForward();
    world.AdvanceMilliseconds(400);
    EXPECT_NEAR(transform.LocalPosition().x, 40, 1e-3);
    animation.PlayBackward();
    world.AdvanceMilliseconds(200);
    EXPECT_NEAR(transform.LocalPosition().x, 20, 1e-3);
    world.AdvanceMilliseconds(200);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0) << "back in 0.4 s, the time it had played";
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "rewind"}));
    EXPECT_FALSE(animation.IsPlaying());

    animation.Restart();
    world.AdvanceMilliseconds(1000);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 100);
    EXPECT_EQ(heard.back(), "complete");
}

TEST_F(TweenAnimationTest, DelayLapsAndCompleteAtOnce) {
    auto& animation = Make({.kind = Kind::Scale,
                            .from = core::Vec3{0, 0, 0},
                            .to = core::Vec3{1, 1, 1},
                            .duration = 0.5,
                            .delay = 0.25,
                            .loops = 2});
    EXPECT_DOUBLE_EQ(animation.TotalDuration(), 0.75);
    animation.PlayForward();
    world.AdvanceMilliseconds(250);
    EXPECT_FLOAT_EQ(animation.Transform().LocalScale().x, 0) << "still waiting";
    world.AdvanceMilliseconds(1000);
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "step", "complete"}));

    heard.clear();
    animation.PlayBackward();
    animation.Complete();
    EXPECT_FLOAT_EQ(animation.Transform().LocalScale().x, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "rewind"}));
}

TEST_F(TweenAnimationTest, UnscaledAnimationPlaysWhileGameTimeStandsStill) {
    settings::EngineSettings::Process().TimeScale().SetValue(0);
    struct Case {
        bool unscaled;
        float after;
    };
    for (const Case c : {Case{false, 0}, Case{true, 0.5f}}) {
        auto& animation = Make(
            {.kind = Kind::Fade, .from = 0.0f, .to = 1.0f, .duration = 0.4, .ease = tween::Ease::Linear});
        auto& image = animation.GameObject().AddComponent<Image>();
        animation.SetUnscaledTime(c.unscaled);
        animation.PlayForward();
        world.AdvanceMilliseconds(200);
        EXPECT_NEAR(image.Color().a, c.after, 1e-4) << (c.unscaled ? "host time" : "game time");
    }
}

TEST_F(TweenAnimationTest, BackwardPlayCanSkipTheDelay) {
    struct Case {
        TweenAnimation::Delay delay;
        double backMilliseconds;
    };
    for (const Case c : {Case{TweenAnimation::Delay::Wait, 500}, Case{TweenAnimation::Delay::Skip, 200}}) {
        heard.clear();
        auto& animation = Make({.kind = Kind::Scale,
                                .from = core::Vec3{0, 0, 0},
                                .to = core::Vec3{1, 1, 1},
                                .duration = 0.2,
                                .delay = 0.3});
        animation.PlayForward();
        world.AdvanceMilliseconds(500);
        animation.PlayBackward(c.delay);
        world.AdvanceMilliseconds(c.backMilliseconds - 20);
        EXPECT_GT(animation.Transform().LocalScale().x, 0);
        world.AdvanceMilliseconds(20);
        EXPECT_FLOAT_EQ(animation.Transform().LocalScale().x, 0);
        EXPECT_EQ(heard.back(), "rewind");
    }
}

TEST_F(TweenAnimationTest, FadeAndColourTakeTheirStartFromTheGraphicAndAnchorMovesTheRectangle) {
    auto& object = world.Engine().CreateObject("Badge");
    auto& image = object.AddComponent<Image>();
    image.SetColor({1, 0, 0, 0.5f});
    auto& fade = object.AddComponent<TweenAnimation>(
        world.Tweens(), TweenAnimation::Settings{.kind = Kind::Fade, .to = 0.0f, .duration = 0.1});
    fade.PlayForward();
    world.AdvanceMilliseconds(100);
    EXPECT_FLOAT_EQ(image.Color().a, 0);
    fade.PlayBackward();
    world.AdvanceMilliseconds(100);
    EXPECT_FLOAT_EQ(image.Color().a, 0.5f) << "the captured start";

    auto& anchor = object.AddComponent<TweenAnimation>(
        world.Tweens(),
        TweenAnimation::Settings{.kind = Kind::Anchor, .to = core::Vec2{30, 40}, .duration = 0.1});
    anchor.PlayForward();
    world.AdvanceMilliseconds(100);
    EXPECT_EQ(object.GetComponent<RectTransform>()->AnchoredPosition(), (core::Vec2{30, 40}));

    EXPECT_THROW(TweenAnimation(world.Tweens(), {.kind = Kind::Color, .to = 1.0f}), std::invalid_argument);
}

TEST_F(TweenAnimationTest, AnimationDestroyedWhilePlayingStopsWithoutEvents) {
    auto& animation =
        Make({.kind = Kind::LocalMove, .from = core::Vec3{}, .to = core::Vec3{10, 0, 0}, .duration = 1});
    animation.PlayForward();
    world.AdvanceMilliseconds(300);
    EXPECT_TRUE(animation.IsPlaying());
    animation.GameObject().Destroy();
    world.AdvanceMilliseconds(1000);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(TweenAnimationTest, AnimationOnAnObjectThatNeverWokeTakesItsStartWhenFirstPlayed) {
    auto& parent = world.Engine().CreateObject("Hidden");
    parent.SetActive(false);
    auto& child = parent.AddChild("Panel");
    child.Transform().SetLocalScale({2, 2, 2});
    auto& animation = child.AddComponent<TweenAnimation>(
        world.Tweens(),
        TweenAnimation::Settings{.kind = Kind::Scale, .to = core::Vec3{1, 1, 1}, .duration = 0.1});
    animation.PlayBackward();
    EXPECT_EQ(child.Transform().LocalScale(), (core::Vec3{2, 2, 2}));
    animation.PlayForward();
    animation.Complete();
    EXPECT_EQ(child.Transform().LocalScale(), (core::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace brindlemoor::ui
