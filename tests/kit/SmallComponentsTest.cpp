#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/CameraStateChanger.h"
#include "kit/DontDestroyOnLoad.h"
#include "kit/ExtansionsList.h"
#include "kit/ExtensionsColor.h"
#include "kit/ExtensionsTransform.h"
#include "kit/ExtensionsVector.h"
#include "platform/services/Random.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::kit {
namespace {

TEST(CameraStateChanger, SetsTriggersAndKnowsOnlyDeclaredTriggers) {
    testing::TestWorld world;
    world.Engine().Scenes().CreateScene("Test");
    auto& camera = world.Engine().CreateObject("Camera");
    auto& controller = camera.AddComponent<engine::Animator>();
    controller.AddParameter("Tutorial", engine::AnimatorParameterKind::Trigger);
    controller.AddParameter("Zoom", engine::AnimatorParameterKind::Float);
    auto& changer = camera.AddComponent<CameraStateChanger>();

    changer.TutorialNext("Tutorial");
    EXPECT_TRUE(controller.IsTriggerSet("Tutorial"));
    EXPECT_TRUE(changer.IsValidTrigger("Tutorial"));
    EXPECT_FALSE(changer.IsValidTrigger("tutorial")) << "names match exactly";
    EXPECT_FALSE(changer.IsValidTrigger("Zoom")) << "a float parameter is no trigger";
}

TEST(DontDestroyOnLoad, ObjectSurvivesTheNextSceneLoad) {
    testing::TestWorld world;
    engine::Handle<engine::GameObject> keeper;
    engine::Handle<engine::GameObject> ordinary;
    world.LoadScene("First", [&](engine::Scene& scene) {
        auto& kept = scene.CreateObject("Keeper");
        kept.AddComponent<DontDestroyOnLoad>();
        keeper = kept.Handle();
        ordinary = scene.CreateObject("Ordinary").Handle();
    });
    world.RunFrame();  // Start marks the keeper
    world.LoadScene("Second", [](engine::Scene& scene) { scene.CreateObject("Board"); });
    world.RunFrame();
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_FALSE(ordinary.IsAlive());
}

TEST(ValueHelpers, ReplaceOneComponentAndKeepTheRest) {
    EXPECT_EQ(ExtensionsColor::SetA({0.1f, 0.2f, 0.3f, 1}, 0.5f), (core::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(ExtensionsVector2::SetX({1, 2}, 5), (core::Vec2{5, 2}));
    EXPECT_EQ(ExtensionsVector2::SetY({1, 2}, 5), (core::Vec2{1, 5}));
    EXPECT_EQ(ExtensionsVector2::ToVector3({1, 2}), (core::Vec3{1, 2, 0}));
    EXPECT_EQ(ExtensionsVector3::SetZ({1, 2, 3}, 9), (core::Vec3{1, 2, 9}));
    EXPECT_EQ(ExtensionsVector3::ToVector2XY({1, 2, 3}), (core::Vec2{1, 2}));
    EXPECT_EQ(ExtensionsVector3::Multiply({1, 2, 3}, {4, 5, -1}), (core::Vec3{4, 10, -3}));
}

TEST(ValueHelpers, TransformHelpersChainAndPark) {
    testing::TestWorld world;
    world.Engine().Scenes().CreateScene("Test");
    auto& parent = world.Engine().CreateObject("Parent");
    parent.Transform().SetPosition({10, 0, 0});
    auto& child = parent.AddChild("Child");
    child.Transform().SetLocalPosition({1, 2, 3});
    child.Transform().SetLocalEulerAngles({0, 0, 45});

    engine::Transform& chained =
        ExtensionsTransform::ResetRotation(ExtensionsTransform::SetLocalPositionZ(child.Transform(), -5));
    EXPECT_EQ(&chained, &child.Transform());
    EXPECT_EQ(child.Transform().LocalPosition(), (core::Vec3{1, 2, -5}));
    EXPECT_EQ(child.Transform().LocalEulerAngles(), (core::Vec3{0, 0, 0}));

    ExtensionsTransform::MoveToHell(child.Transform());
    const auto parked = child.Transform().Position();
    EXPECT_NEAR(parked.x, 100000, 0.01);
    EXPECT_NEAR(parked.y, 100000, 0.01);
    EXPECT_NEAR(parked.z, 100000, 0.01);
}

TEST(ExtansionsList, FirstOfEmptyIsTheEmptyValueAndRandomOfOneIsThatOne) {
    EXPECT_EQ(ExtansionsList::First(std::vector<int>{}), 0);
    EXPECT_EQ(ExtansionsList::First(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(ExtansionsList::First(std::vector<int>{7, 8}), 7);

    services::ScopedPlatform platform(
        services::PlatformServices{.random = std::make_shared<services::DefaultRandom>(1u)});
    const std::vector<int> single{42};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ExtansionsList::Random(single), 42);
    }
    const std::vector<int> several{1, 2, 3};
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        seen[ExtansionsList::Random(several)] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

}  // namespace
}  // namespace brindlemoor::kit
