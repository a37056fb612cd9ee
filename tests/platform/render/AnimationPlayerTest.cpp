#include "platform/render/AnimationPlayer.h"

#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::render {
namespace {

AnimationTrack Track(std::string target, AnimatedProperty property, std::string name,
                     std::vector<Keyframe> keys) {
    return {std::move(target), property, std::move(name), std::move(keys)};
}

class AnimationPlayerTest : public ::testing::Test {
protected:
    AnimationPlayerTest() {
        world.LoadScene("Scene", [](engine::Scene&) {});
        bottle = &world.Engine().CreateObject("Bottle");
        liquid = &bottle->AddChild("Liquid").AddComponent<SpriteRenderer>();
        animator = &bottle->AddComponent<engine::Animator>();
        player = &bottle->AddComponent<AnimationPlayer>();
    }

    testing::TestWorld world{0.1};
    engine::GameObject* bottle = nullptr;
    SpriteRenderer* liquid = nullptr;
    engine::Animator* animator = nullptr;
    AnimationPlayer* player = nullptr;
};

TEST_F(AnimationPlayerTest, ATriggerPlaysItsClipOverGameTimeToTheLastKey) {
    player->AddClip(
        "Receive-1-1",
        {"Receive",
         {Track("Liquid", AnimatedProperty::MaterialVector, "Y_1", {{0, {0, 0, 0, 0}}, {1, {2, 0, 0, 0}}}),
          Track("", AnimatedProperty::LocalPosition, "", {{0, {0, 0, 0, 0}}, {0.5f, {0, 4, 0, 0}}})}});
    EXPECT_TRUE(animator->HasParameter("Receive-1-1", engine::AnimatorParameterKind::Trigger))
        << "the player declares the triggers it answers";
    world.RunFrame();  // the player starts
    animator->SetTrigger("Receive-1-1");
    world.RunFrames(4);  // consumed in the first, which plays the first tenth of a second
    EXPECT_FALSE(animator->IsTriggerSet("Receive-1-1"));
    EXPECT_NEAR(liquid->Material().GetVector("Y_1").x, 0.8f, 1e-4f) << "four tenths of a second in";
    EXPECT_NEAR(bottle->Transform().LocalPosition().y, 3.2f, 1e-4f);
    world.RunFrames(10);
    EXPECT_EQ(liquid->Material().GetVector("Y_1").x, 2) << "a finished clip holds its last keys";
    EXPECT_EQ(bottle->Transform().LocalPosition().y, 4);
    EXPECT_FALSE(player->IsPlaying("Receive-1-1"));
}

TEST_F(AnimationPlayerTest, LoopingClipsWrapAndATriggerRestartsAPlayingClip) {
    player->AddClip(
        "Pulse",
        {"Pulse",
         {Track("Liquid", AnimatedProperty::SpriteColor, "", {{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}})},
         true});
    player->Play("Pulse");
    player->Advance(2.25f);
    EXPECT_NEAR(liquid->Color().r, 0.25f, 1e-4f);
    EXPECT_TRUE(player->IsPlaying("Pulse"));
    player->Play("Pulse");
    EXPECT_EQ(liquid->Color().r, 0) << "started again from its beginning";
    EXPECT_FALSE(player->Play("Unknown"));
}

TEST_F(AnimationPlayerTest, ATrackWithoutItsTargetIsLoggedOnce) {
    player->AddClip(
        "Tilt",
        {"Tilt",
         {Track("Missing/Child", AnimatedProperty::LocalEulerAngles, "", {{0, {}}, {1, {0, 0, 90, 0}}})}});
    player->Play("Tilt");
    player->Advance(0.5f);
    player->Advance(0.5f);
    EXPECT_EQ(world.Log().Count("Clip 'Tilt' animates 'Missing/Child', which does not exist"), 1);
}

}  // namespace
}  // namespace brindlemoor::render
