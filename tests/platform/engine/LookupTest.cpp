#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SiblingLookup.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::engine {
namespace {

class Glow : public SpriteRenderer {};

class EngineLookup : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Test");
    GameObject& root = engine.CreateObject("root");
    GameObject& middle = root.AddChild("middle");
    GameObject& leaf = middle.AddChild("leaf");
};

TEST_F(EngineLookup, FindsByTypeIncludingDerivedTypes) {
    Glow& glow = leaf.AddComponent<Glow>();
    EXPECT_EQ(leaf.GetComponent<SpriteRenderer>(), &glow);
    EXPECT_EQ(leaf.GetComponent<Camera>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<SpriteRenderer>(), &glow);
    EXPECT_EQ(leaf.GetComponentInParent<Glow>(), &glow) << "the search starts at the object itself";
}

TEST_F(EngineLookup, AComponentWhoseFileKnowsOnlyComponentFindsItsSiblings) {
    Glow& glow = leaf.AddComponent<Glow>();
    EXPECT_EQ(leaf.AddComponent<SiblingLookup>().Sprite(), &glow);
}

TEST_F(EngineLookup, ChildrenAndParentSearchesSkipInactiveObjectsUnlessAsked) {
    Camera& top = root.AddComponent<Camera>();
    Camera& near = middle.AddComponent<Camera>();
    SpriteRenderer& deep = leaf.AddComponent<SpriteRenderer>();
    EXPECT_EQ(leaf.GetComponentInParent<Camera>(), &near);
    middle.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<SpriteRenderer>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<SpriteRenderer>(true), &deep);
    EXPECT_EQ(leaf.GetComponentInParent<Camera>(), &top);
    EXPECT_EQ(leaf.GetComponentInParent<Camera>(true), &near);
    EXPECT_EQ(leaf.GetComponent<SpriteRenderer>(), &deep) << "on the object itself activity does not matter";
}

TEST_F(EngineLookup, DestroyedComponentsAreNotFound) {
    SpriteRenderer& first = middle.AddComponent<SpriteRenderer>();
    SpriteRenderer& second = leaf.AddComponent<SpriteRenderer>();
    first.Destroy();
    EXPECT_EQ(root.GetComponentInChildren<SpriteRenderer>(), &second);
    EXPECT_EQ(root.GetComponentsInChildren<SpriteRenderer>().size(), 1u);
}

TEST_F(EngineLookup, MainCameraIsTheFirstEnabledMainCameraOnAnActiveObject) {
    EXPECT_EQ(engine.MainCamera(), nullptr);
    Camera& plain = root.AddComponent<Camera>();
    Camera& first = middle.AddComponent<Camera>();
    Camera& second = engine.CreateObject("spare").AddComponent<Camera>();
    first.SetMain(true);
    second.SetMain(true);
    EXPECT_EQ(engine.MainCamera(), &first);
    middle.SetActive(false);
    EXPECT_EQ(engine.MainCamera(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(engine.MainCamera(), nullptr);
    EXPECT_FALSE(plain.IsMain());
}

TEST_F(EngineLookup, AnimatorChecksParametersByExactNameAndKindAndRecordsTriggers) {
    log::ScopedCapture capture;
    Animator& animator = root.AddComponent<Animator>();
    animator.AddParameter("Next", AnimatorParameterKind::Trigger);
    animator.AddParameter("Open", AnimatorParameterKind::Bool);
    EXPECT_TRUE(animator.HasParameter("Next", AnimatorParameterKind::Trigger));
    EXPECT_FALSE(animator.HasParameter("next", AnimatorParameterKind::Trigger));
    EXPECT_FALSE(animator.HasParameter("Open", AnimatorParameterKind::Trigger));
    animator.SetTrigger("Next");
    animator.SetTrigger("Missing");
    EXPECT_TRUE(animator.IsTriggerSet("Next"));
    EXPECT_EQ(animator.TriggerHistory(), (std::vector<std::string>{"Next", "Missing"}));
    EXPECT_TRUE(capture->Contains(log::Level::Error, "no trigger parameter named 'Missing'"));
    animator.SetBool("Open", true);
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_THROW(animator.AddParameter("Open", AnimatorParameterKind::Float), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::engine
