#include <gtest/gtest.h>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Raycast2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::physics2d {
namespace {

class RaycastTest : public ::testing::Test {
protected:
    RaycastTest() {
        world.LoadScene("Scene", [](engine::Scene&) {});
    }

    engine::GameObject& Object(const std::string& name, core::Vec3 position) {
        auto& object = world.Engine().CreateObject(name);
        object.Transform().SetPosition(position);
        return object;
    }

    testing::TestWorld world;
};

TEST_F(RaycastTest, ShapesFollowTheirObjectsPlacement) {
    auto& boxObject = Object("box", {2, 1, 0});
    boxObject.Transform().SetLocalEulerAngles({0, 0, 90});  // 2 wide, 1 high, turned upright
    boxObject.Transform().SetLocalScale({2, 2, 1});
    auto& box = boxObject.AddComponent<BoxCollider2D>();
    box.SetSize({1, 0.5f});
    auto& circle = Object("circle", {-3, 0, 5}).AddComponent<CircleCollider2D>();
    circle.SetOffset({0, 1});
    auto& polygon = Object("polygon", {0, -4, 0}).AddComponent<PolygonCollider2D>();
    polygon.SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});  // a notch in its top

    struct Case {
        const Collider2D* collider;
        core::Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {&box, {2, 1.9f}, true},       {&box, {2.4f, 1}, true},          {&box, {2.6f, 1}, false},
        {&box, {2, 2.1f}, false},      {&circle, {-3, 1.4f}, true},      {&circle, {-3, -0.1f}, false},
        {&circle, {-3.5f, 1}, true},   {&polygon, {0.05f, -2.2f}, true}, {&polygon, {0.3f, -2.2f}, false},
        {&polygon, {1, -2.5f}, false}, {&polygon, {1, -3.8f}, true},     {&polygon, {2.1f, -3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside)
            << c.collider->GameObject().Name() << " at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(RaycastTest, AShapeWhoseObjectOrParentIsScaledToNothingCoversNoPoint) {
    auto& board = Object("board", {0, 0, 0});
    auto& piece = Object("piece", {1, 1, 0});
    piece.Transform().SetParent(&board.Transform());
    auto& box = piece.AddComponent<BoxCollider2D>();
    box.SetSize({2, 2});
    ASSERT_TRUE(box.OverlapPoint({1, 1}));
    board.Transform().SetLocalScale({0, 0, 0});
    for (const core::Vec2 point : {core::Vec2{0, 0}, core::Vec2{1, 1}, core::Vec2{30, -7}}) {
        EXPECT_FALSE(box.OverlapPoint(point)) << point.x << ", " << point.y;
    }
}

TEST_F(RaycastTest, TheTopmostByDrawingOrderThenNearnessWins) {
    auto addBottle = [&](const std::string& name, int order, float z) -> Collider2D& {
        auto& object = Object(name, {0, 0, z});
        object.AddChild("Sprite").AddComponent<render::SpriteRenderer>().SetSortingOrder(order);
        auto& collider = object.AddComponent<BoxCollider2D>();
        collider.SetSize({2, 2});
        return collider;
    };
    Collider2D& low = addBottle("low", 0, 0);
    Collider2D& high = addBottle("high", 5, 0);
    Collider2D& highNearer = addBottle("high nearer", 5, -15);
    Object("bare", {0, 0, 0}).AddComponent<CircleCollider2D>().SetRadius(1);

    std::vector<RaycastHit2D> hits = RaycastAll(world.Engine(), {0.5f, 0.5f});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, &highNearer);
    EXPECT_EQ(hits[1].collider, &high);
    EXPECT_EQ(hits[2].key, hits[3].key)
        << "a collider without a drawable counts as the default layer, order 0";

    highNearer.SetEnabled(false);
    high.GameObject().SetActive(false);
    EXPECT_EQ(RaycastTopmost(world.Engine(), {0.5f, 0.5f})->collider, &low);
    EXPECT_FALSE(RaycastTopmost(world.Engine(), {5, 5}).has_value());
}

TEST_F(RaycastTest, ALiftedSortingGroupIsHitOnTopOfWhatIsDrawnUnderIt) {
    auto& dragged = Object("dragged", {0, 0, 0});
    dragged.AddChild("Sprite").AddComponent<render::SpriteRenderer>().SetSortingOrder(1);
    dragged.AddComponent<BoxCollider2D>();
    auto& group = dragged.AddComponent<render::SortingGroup>();
    auto& target = Object("target", {0, 0, 0});
    target.AddChild("Sprite").AddComponent<render::SpriteRenderer>().SetSortingOrder(3);
    target.AddComponent<BoxCollider2D>();

    EXPECT_EQ(&RaycastTopmost(world.Engine(), {0, 0})->collider->GameObject(), &target);
    group.SetSortingOrder(10);
    EXPECT_EQ(&RaycastTopmost(world.Engine(), {0, 0})->collider->GameObject(), &dragged);
}

TEST_F(RaycastTest, AScreenTapGoesThroughTheCamerasView) {
    auto& collider = Object("bottle", {2, -1, 0}).AddComponent<CircleCollider2D>();
    const render::CameraView view({0, 0}, 9.6f, {1080, 1920});  // 100 pixels a unit
    EXPECT_EQ(RaycastFromScreen(world.Engine(), view, {540 + 200, 960 + 100})->collider, &collider);
    EXPECT_FALSE(RaycastFromScreen(world.Engine(), view, {540 + 200, 960 - 100}).has_value());
}

}  // namespace
}  // namespace brindlemoor::physics2d
