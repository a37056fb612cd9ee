#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/engine/Camera.h"
#include "platform/host/NullGraphicsDevice.h"
#include "platform/render/Quad.h"
#include "platform/render/RenderList.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::render {
namespace {

constexpr core::Vec2 Screen{1080, 1920};

std::array<Vertex, 3> Triangle() {
    std::array<Vertex, 3> triangle;
    triangle[1].position = {10, 0};
    triangle[2].position = {0, 10};
    return triangle;
}

class RenderListTest : public ::testing::Test {
protected:
    RenderListTest() {
        world.LoadScene("Scene", [](engine::Scene&) {});
        auto& camera = world.Engine().CreateObject("Camera").AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(9.6f);  // 100 pixels a unit on the 1920 pixels of height
        list.SetSprites(&sprites);
    }

    SpriteRenderer& Sprite(const std::string& name, int layer, int order, core::Vec3 position = {}) {
        auto& renderer = world.Engine().CreateObject(name).AddComponent<SpriteRenderer>();
        renderer.SetSortingLayer(layer);
        renderer.SetSortingOrder(order);
        renderer.Transform().SetPosition(position);
        return renderer;
    }

    std::vector<const Drawable*> Built() {
        list.Build(world.Engine().MainCamera(), Screen);
        return list.DrawOrder();
    }

    testing::TestWorld world;
    RenderList list{world.Engine()};
    host::NullGraphicsDevice device;
    ShapeCache shapes{device};
    SpriteLibrary sprites{shapes};
};

TEST_F(RenderListTest, SortsByLayerThenOrderThenFartherFirstThenJoining) {
    auto& front = Sprite("front", SortingLayer::Foreground, -5);
    auto& high = Sprite("high", SortingLayer::Default, 3);
    auto& nearer = Sprite("nearer", SortingLayer::Default, 1, {0, 0, -15});
    auto& farther = Sprite("farther", SortingLayer::Default, 1, {0, 0, 10});
    auto& firstAtZero = Sprite("first", SortingLayer::Default, 1);
    auto& secondAtZero = Sprite("second", SortingLayer::Default, 1);
    auto& back = Sprite("back", SortingLayer::Background, 50);

    const std::vector<const Drawable*> expected{&back,   &farther, &firstAtZero, &secondAtZero,
                                                &nearer, &high,    &front};
    EXPECT_EQ(Built(), expected);

    // A lifted bottle comes nearer; a changed order re-sorts without joining again.
    farther.Transform().SetPosition({0, 0, -20});
    back.SetSortingLayer(SortingLayer::Effects);
    const std::vector<const Drawable*> resorted{&firstAtZero, &secondAtZero, &nearer, &farther,
                                                &high,        &front,        &back};
    EXPECT_EQ(Built(), resorted);
}

TEST_F(RenderListTest, HoldsOnlyEnabledActiveDrawablesAndSkipsOnesDestroyedThisFrame) {
    auto& shown = Sprite("shown", 0, 0);
    auto& disabled = Sprite("disabled", 0, 1);
    auto& hidden = Sprite("hidden", 0, 2);
    auto& doomed = Sprite("doomed", 0, 3);
    disabled.SetEnabled(false);
    hidden.GameObject().SetActive(false);
    EXPECT_EQ(list.DrawableCount(), 2);

    doomed.GameObject().Destroy();
    list.Build(world.Engine().MainCamera(), Screen);
    EXPECT_EQ(list.Batches().size(), 1u) << "the destroyed sprite is not drawn in its last frame";

    world.RunFrame();  // the sweep takes the destroyed one out
    const std::vector<const Drawable*> expected{&shown};
    EXPECT_EQ(Built(), expected);

    hidden.GameObject().SetActive(true);
    EXPECT_EQ(list.DrawableCount(), 2);
}

TEST(RenderList, TakesInDrawablesEnabledBeforeItAndIsOnePerEngine) {
    testing::TestWorld world;
    world.LoadScene("Scene", [](engine::Scene&) {});
    auto& early = world.Engine().CreateObject("early").AddComponent<SpriteRenderer>();
    RenderList list(world.Engine());
    EXPECT_EQ(list.DrawOrder(), std::vector<const Drawable*>{&early});
    EXPECT_EQ(RenderList::For(world.Engine()), &list);
    EXPECT_THROW(RenderList second(world.Engine()), std::logic_error);
}

TEST_F(RenderListTest, MapsASpriteThroughTheCameraWithItsPivotSizeAndFlip) {
    auto& sprite = Sprite("sprite", 0, 0, {1, 2, 0});
    sprite.SetSize(core::Vec2{2, 1});
    sprite.SetPivot({0, 0});
    sprite.SetFlipX(true);
    list.Build(world.Engine().MainCamera(), Screen);
    ASSERT_EQ(list.Vertices().size(), 4u);
    // The bottom-left corner sits on the object: 100 pixels a unit from the screen's centre.
    EXPECT_EQ(list.Vertices()[0].position, (core::Vec2{540 + 100, 960 - 200}));
    EXPECT_EQ(list.Vertices()[2].position, (core::Vec2{540 + 300, 960 - 300}));
    EXPECT_EQ(list.Vertices()[0].uv, (core::Vec2{1, 1})) << "flipped: the left edge shows the image's right";
}

TEST_F(RenderListTest, ScreenItemsDrawOverTheWorldByKeyThenSubmissionAndShareBatches) {
    Sprite("world", SortingLayer::Foreground, 100);
    const std::array<Vertex, 3> triangle = Triangle();
    const std::array<int, 3> indices{0, 1, 2};
    const TextureId a{7};
    const TextureId b{8};
    list.Submit({triangle, indices, a, BlendMode::Alpha, std::nullopt, {0, 2}});
    list.Submit({triangle, indices, b, BlendMode::Alpha, std::nullopt, {0, 1}});
    list.Submit({triangle, indices, b, BlendMode::Alpha, std::nullopt, {0, 1}});
    list.Submit({triangle, indices, b, BlendMode::Alpha, Rect{0, 0, 5, 5}, {0, 1}});
    list.Build(world.Engine().MainCamera(), Screen);

    const auto batches = list.Batches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_TRUE(batches[0].texture.IsNull()) << "the world comes first";
    EXPECT_EQ(batches[1].texture, b);
    EXPECT_EQ(batches[1].indexCount, 6) << "two items of one state share a batch";
    EXPECT_EQ(list.Indices()[batches[1].firstIndex + 3], 3)
        << "indices of a joined item move with its vertices";
    EXPECT_EQ(batches[2].clip, (Rect{0, 0, 5, 5}));
    EXPECT_EQ(batches[3].texture, a);

    list.Build(world.Engine().MainCamera(), Screen);
    EXPECT_EQ(list.Batches().size(), 1u) << "screen items last one frame";

    device.DrawTriangles({}, {}, {}, BlendMode::Alpha, std::nullopt);
    list.Draw(device);
    EXPECT_EQ(device.DrawCalls(), 2);
}

TEST_F(RenderListTest, ScreenItemsBehindTheWorldDrawBeforeItWhateverTheirKeys) {
    Sprite("world", SortingLayer::Background, -50);
    const std::array<Vertex, 3> triangle = Triangle();
    const std::array<int, 3> indices{0, 1, 2};
    const TextureId over{7};
    const TextureId behindLate{8};
    const TextureId behindEarly{9};
    list.Submit({triangle, indices, over, BlendMode::Alpha, std::nullopt, {-10, 0}});
    list.Submit({triangle, indices, behindLate, BlendMode::Alpha, std::nullopt, {50, 0}, true});
    list.Submit({triangle, indices, behindEarly, BlendMode::Alpha, std::nullopt, {40, 0}, true});
    list.Build(world.Engine().MainCamera(), Screen);

    std::vector<TextureId> order;
    for (const DrawBatch& batch : list.Batches()) {
        order.push_back(batch.texture);
    }
    EXPECT_EQ(order, (std::vector<TextureId>{behindEarly, behindLate, TextureId{}, over}));
}

// A bottle of two sprites, its back at order 2 and its glass at order 5, in a sorting group.
struct GroupedBottle {
    SortingGroup* group;
    const Drawable* back;
    const Drawable* glass;
};

TEST_F(RenderListTest, ASortingGroupDrawsItsObjectAsOneAndItsOrderLiftsItOverTheOthers) {
    const auto bottle = [&](const std::string& name) {
        auto& root = world.Engine().CreateObject(name);
        auto& back = root.AddChild("back").AddComponent<SpriteRenderer>();
        back.SetSortingOrder(2);
        auto& glass = root.AddChild("glass").AddComponent<SpriteRenderer>();
        glass.SetSortingOrder(5);
        return GroupedBottle{&root.AddComponent<SortingGroup>(), &back, &glass};
    };
    const GroupedBottle dragged = bottle("dragged");
    const GroupedBottle target = bottle("target");  // joined later: drawn over the dragged one
    auto& loose = Sprite("loose", SortingLayer::Default, 3);
    const std::vector<const Drawable*> together{dragged.back, dragged.glass, target.back, target.glass,
                                                &loose};
    EXPECT_EQ(Built(), together) << "each bottle is drawn whole, at its group's order 0";

    dragged.group->SetSortingOrder(10);
    const std::vector<const Drawable*> lifted{target.back, target.glass, &loose, dragged.back, dragged.glass};
    EXPECT_EQ(Built(), lifted);

    dragged.group->SetEnabled(false);
    target.group->SetEnabled(false);
    const std::vector<const Drawable*> ungrouped{dragged.back, target.back, &loose, dragged.glass,
                                                 target.glass};
    EXPECT_EQ(Built(), ungrouped) << "without groups the sprites sort one by one";
}

TEST_F(RenderListTest, BuildHooksSubmitAtTheStartOfEveryBuildUntilRemoved) {
    const std::array<Vertex, 3> triangle = Triangle();
    const std::array<int, 3> indices{0, 1, 2};
    int runs = 0;
    BuildHookId id = list.AddBuildHook([&](RenderList& target) {
        ++runs;
        target.Submit({triangle, indices, {}, BlendMode::Alpha, std::nullopt, {}});
    });
    list.Build(nullptr, Screen);
    EXPECT_EQ(list.Batches().size(), 1u);
    list.RemoveBuildHook(id);
    list.Build(nullptr, Screen);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(list.Batches().empty());
}

TEST_F(RenderListTest, AMaskKeepsASpriteInsideItsShape) {
    auto& maskObject = world.Engine().CreateObject("mask");
    auto& mask = maskObject.AddComponent<SpriteMask>();
    mask.SetSize({1, 1});
    maskObject.Transform().SetPosition({0.5f, 0, 0});
    auto& sprite = Sprite("sprite", 0, 0);
    sprite.SetSize(core::Vec2{2, 2});
    sprite.SetMask(engine::HandleOf(mask));
    list.Build(world.Engine().MainCamera(), Screen);

    ASSERT_FALSE(list.Vertices().empty());
    for (const Vertex& vertex : list.Vertices()) {
        EXPECT_GE(vertex.position.x, 540 - 0.01f);  // the mask spans x 0 to 1, y -0.5 to 0.5
        EXPECT_LE(vertex.position.x, 640 + 0.01f);
        EXPECT_GE(vertex.position.y, 910 - 0.01f);
        EXPECT_LE(vertex.position.y, 1010 + 0.01f);
    }

    maskObject.Transform().SetPosition({-0.5f, 0, 0});  // the mask moves: the sprite shows elsewhere
    list.Build(world.Engine().MainCamera(), Screen);
    for (const Vertex& vertex : list.Vertices()) {
        EXPECT_LE(vertex.position.x, 540 + 0.01f);
    }

    maskObject.Destroy();
    world.RunFrame();
    list.Build(world.Engine().MainCamera(), Screen);
    EXPECT_EQ(list.Vertices().size(), 4u) << "without its mask the sprite draws whole";
}

TEST_F(RenderListTest, AnUnknownSpriteIsNotDrawnAndLoggedOnce) {
    Sprite("ghost", 0, 0).SetSpriteName("no-such-sprite");
    list.Build(world.Engine().MainCamera(), Screen);
    list.Build(world.Engine().MainCamera(), Screen);
    EXPECT_TRUE(list.Batches().empty());
    EXPECT_EQ(world.Log().Count("No sprite named 'no-such-sprite'"), 1);
}

TEST_F(RenderListTest, AQuadOfTheInterfaceIsTwoTrianglesOverItsBox) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    AppendQuad(vertices, indices, {10, 20, 100, 50}, {1, 0, 0, 1}, {0.5f, 0, 0.5f, 1});
    AppendQuad(vertices, indices, {0, 0, 1, 1}, core::Color::White());
    list.Submit({vertices, indices, TextureId{3}, BlendMode::Alpha, std::nullopt, {}});
    list.Build(nullptr, Screen);
    ASSERT_EQ(list.Vertices().size(), 8u);
    EXPECT_EQ(list.Vertices()[2].position, (core::Vec2{110, 70}));
    EXPECT_EQ(list.Vertices()[2].uv, (core::Vec2{1, 1}));
    EXPECT_EQ(list.Vertices()[0].uv, (core::Vec2{0.5f, 0}));
    EXPECT_EQ(std::vector<int>(list.Indices().begin(), list.Indices().end()),
              (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

}  // namespace
}  // namespace brindlemoor::render
