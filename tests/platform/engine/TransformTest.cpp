#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"

namespace brindlemoor::engine {
namespace {

void ExpectNear(core::Vec3 actual, core::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class EngineTransform : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Test");
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = parent.AddChild("child");
};

TEST_F(EngineTransform, WorldPositionFollowsAMovedRotatedAndScaledParent) {
    child.Transform().SetLocalPosition({1, 0, 0});
    parent.Transform().SetPosition({10, 5, 0});
    ExpectNear(child.Transform().Position(), {11, 5, 0});
    parent.Transform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(child.Transform().Position(), {10, 6, 0});
    parent.Transform().SetLocalScale({2, 3, 1});
    ExpectNear(child.Transform().Position(), {10, 7, 0});
    EXPECT_EQ(child.Transform().EulerAngles(), (core::Vec3{0, 0, 90}));
    ExpectNear(child.Transform().LossyScale(), {2, 3, 1});
}

TEST_F(EngineTransform, SettingTheWorldPositionKeepsTheHierarchy) {
    parent.Transform().SetPosition({10, 5, 0});
    parent.Transform().SetLocalEulerAngles({0, 0, 90});
    parent.Transform().SetLocalScale({2, 2, 2});
    child.Transform().SetPosition({10, 9, 1});
    EXPECT_EQ(child.Transform().Parent(), &parent.Transform());
    ExpectNear(child.Transform().Position(), {10, 9, 1});
    ExpectNear(child.Transform().LocalPosition(), {2, 0, 0.5f});
}

TEST_F(EngineTransform, PlanarRotationsAddUpExactlyAndWrap) {
    parent.Transform().SetLocalEulerAngles({0, 0, 300});
    child.Transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(child.Transform().EulerAngles(), (core::Vec3{0, 0, 30}));
    child.Transform().SetEulerAngles({0, 0, 45});
    EXPECT_EQ(child.Transform().EulerAngles(), (core::Vec3{0, 0, 45}));
    EXPECT_EQ(child.Transform().LocalEulerAngles(), (core::Vec3{0, 0, -255}));
}

TEST_F(EngineTransform, WorldRotationStaysConsistentUnderA3DParentRotation) {
    parent.Transform().SetLocalEulerAngles({0, 90, 0});
    child.Transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.Transform().Position(), {1, 0, 0});
    child.Transform().SetEulerAngles({30, 20, 10});
    ExpectNear(child.Transform().EulerAngles(), {30, 20, 10});
    // A point placed through the world rotation lands where the matrices of the chain put it.
    GameObject& grandchild = child.AddChild("grandchild");
    grandchild.Transform().SetPosition({3, 4, 5});
    ExpectNear(grandchild.Transform().Position(), {3, 4, 5});
}

TEST_F(EngineTransform, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
    GameObject& other = engine.CreateObject("other");
    other.Transform().SetPosition({5, 0, 0});
    other.Transform().SetLocalEulerAngles({0, 0, 90});
    other.Transform().SetLocalScale({2, 2, 1});
    child.Transform().SetLocalPosition({1, 1, 0});
    child.Transform().SetParent(&other.Transform());
    ExpectNear(child.Transform().Position(), {1, 1, 0});
    ExpectNear(child.Transform().LossyScale(), {1, 1, 1});
    EXPECT_EQ(child.Transform().EulerAngles(), (core::Vec3{0, 0, 0}));
    EXPECT_EQ(parent.Transform().ChildCount(), 0);
    EXPECT_EQ(&other.Transform().Child(0), &child.Transform());

    child.Transform().SetParent(&parent.Transform(), false);
    child.Transform().SetParent(&other.Transform(), false);
    ExpectNear(child.Transform().Position(),
               other.Transform().TransformPoint(child.Transform().LocalPosition()));
    child.Transform().SetParent(nullptr);
    EXPECT_EQ(child.Scene().RootObjects().back(), &child);
}

TEST_F(EngineTransform, MovingUnderItsOwnDescendantIsRefused) {
    EXPECT_THROW(parent.Transform().SetParent(&child.Transform()), std::invalid_argument);
    EXPECT_THROW(parent.Transform().SetParent(&parent.Transform()), std::invalid_argument);
    EXPECT_EQ(child.Transform().Parent(), &parent.Transform());
}

}  // namespace
}  // namespace brindlemoor::engine
