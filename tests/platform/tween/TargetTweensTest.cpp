#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TargetTweens.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::tween {
namespace {

// The tween manager on a real frame loop, as the game composes it.
class TargetTweens : public ::testing::Test {
protected:
    TargetTweens() {
        engine.Scenes().CreateScene("Test");
        engine.AddUpdateHook([this](const core::FrameTime& time) { tweens.Update(time); });
    }
    void RunFrames(int count, double dt) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrame(dt);
        }
    }

    engine::Engine engine;
    TweenManager tweens{engine.Time()};
    std::vector<std::string> events;
};

TEST_F(TargetTweens, TransformTweensMoveWorldAndLocalValues) {
    engine::GameObject& parent = engine.CreateObject("board");
    parent.Transform().SetPosition({10, 0, 0});
    engine::GameObject& bottle = engine.CreateObject("bottle", &parent.Transform());
    engine::Transform& transform = bottle.Transform();
    tweens.PlayUnowned(MoveTo(transform, {12, 4, 0}, 1.0, {.ease = Ease::Linear}));
    tweens.PlayUnowned(ScaleTo(transform, 3.0f, 1.0, {.ease = Ease::Linear}));
    tweens.PlayUnowned(LocalRotateTo(transform, {0, 0, 10}, 1.0, {.ease = Ease::Linear}));
    transform.SetLocalEulerAngles({0, 0, 350});
    RunFrames(5, 0.1);
    EXPECT_NEAR(transform.Position().x, 11, 1e-5);
    EXPECT_NEAR(transform.LocalPosition().x, 1, 1e-5);  // the parent's offset is kept
    EXPECT_NEAR(transform.LocalScale().y, 2, 1e-5);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 360, 1e-4);  // the short way, through 0
    RunFrames(5, 0.1);
    EXPECT_EQ(transform.LocalPosition(), (core::Vec3{2, 4, 0}));
    EXPECT_EQ(transform.LocalScale(), (core::Vec3{3, 3, 3}));
    EXPECT_EQ(transform.LocalEulerAngles(), (core::Vec3{0, 0, 10}));

    tweens.PlayUnowned(LocalMoveTo(transform, {0, 0, -30}, 0.5));
    RunFrames(5, 0.1);
    EXPECT_EQ(transform.LocalPosition(), (core::Vec3{0, 0, -30}));
}

TEST_F(TargetTweens, SpriteColourAndAlphaAndCameraSize) {
    engine::GameObject& object = engine.CreateObject("pointer");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    auto& camera = object.AddComponent<engine::Camera>();
    sprite.SetColor({1, 0.5f, 0.25f, 0});
    tweens.PlayUnowned(AlphaTo(sprite, 1, 0.2, {.ease = Ease::InQuad}));
    tweens.PlayUnowned(OrthographicSizeTo(camera, 15, 0.5, {.ease = Ease::InOutQuad}));
    RunFrames(1, 0.1);
    EXPECT_NEAR(sprite.Color().a, 0.25f, 1e-6);
    EXPECT_EQ(sprite.Color().g, 0.5f);
    EXPECT_NEAR(camera.OrthographicSize(), 5 + 10 * 0.08f, 1e-5);
    RunFrames(4, 0.1);
    EXPECT_EQ(sprite.Color(), (core::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(camera.OrthographicSize(), 15.0f);

    tweens.PlayUnowned(ColorTo(sprite, core::Color::Clear(), 0.2));
    RunFrames(2, 0.1);
    EXPECT_EQ(sprite.Color(), core::Color::Clear());
}

TEST_F(TargetTweens, ANewZoomWithTheCamerasIdReplacesTheRunningOneFromWhereItIs) {
    auto& camera = engine.CreateObject("camera").AddComponent<engine::Camera>();
    const auto zoom = [&](float size) {
        tweens.Kill(&camera);
        return tweens.PlayUnowned(OrthographicSizeTo(
            camera, size, 0.5, {.ease = Ease::Linear, .id = &camera, .onComplete = [&, size] {
                                    events.push_back("zoomed to " + std::to_string(int(size)));
                                }}));
    };
    TweenHandle first = zoom(15);
    RunFrames(2, 0.1);
    EXPECT_NEAR(camera.OrthographicSize(), 9, 1e-5);
    TweenHandle second = zoom(1);
    EXPECT_FALSE(first.IsActive());
    RunFrames(5, 0.1);
    EXPECT_EQ(camera.OrthographicSize(), 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"zoomed to 1"});
}

TEST_F(TargetTweens, DestroyingTheTargetKillsItsTweensWithoutCompleting) {
    engine::GameObject& bottle = engine.CreateObject("bottle");
    engine::GameObject& pointer = engine.CreateObject("pointer");
    auto& sprite = pointer.AddComponent<engine::SpriteRenderer>();
    TweenHandle move = tweens.PlayUnowned(MoveTo(bottle.Transform(), {0, 10, 0}, 1.0,
                                                 {.onComplete = [&] { events.push_back("move done"); },
                                                  .onKill = [&] { events.push_back("move killed"); }}));
    Sequence hint({.loops = -1, .onKill = [&] { events.push_back("hint killed"); }});
    hint.Append(AlphaTo(sprite, 1, 0.2)).Insert(0.6, AlphaTo(sprite, 0, 0.4));
    TweenHandle fade = tweens.PlayUnowned(std::move(hint));
    RunFrames(2, 0.1);
    const core::Vec3 reached = bottle.Transform().Position();

    bottle.Destroy();
    sprite.Destroy();  // only the component: its object stays
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    RunFrames(10, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"move killed", "hint killed"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_GT(reached.y, 0);
}

}  // namespace
}  // namespace brindlemoor::tween
