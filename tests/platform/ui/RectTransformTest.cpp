#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Test");
        auto& root = world.Engine().CreateObject("Parent");
        parent = &root.AddComponent<RectTransform>();
        parent->SetSizeDelta({200, 100});  // centred pivot: x from -100 to 100, y from -50 to 50
        child = &root.AddChild("Child").AddComponent<RectTransform>();
    }

    testing::TestWorld world;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({-20, -10});
    EXPECT_EQ(child->LocalRect(), (Rect{-90, -45, 180, 90}));
    EXPECT_EQ(child->Transform().LocalPosition(), (core::Vec3{0, 0, 0}));

    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    child->SetSizeDelta({40, 20});
    child->SetAnchoredPosition({-5, -5});
    EXPECT_EQ(child->LocalRect(), (Rect{-40, -20, 40, 20}));
    EXPECT_EQ(child->Transform().LocalPosition(), (core::Vec3{95, 45, 0}));
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({0, 0});
    child->SetOffsetMin({10, 20});
    EXPECT_EQ(child->OffsetMin(), (core::Vec2{10, 20}));
    EXPECT_EQ(child->OffsetMax(), (core::Vec2{0, 0}));
    child->SetOffsetMax({-30, -5});
    EXPECT_EQ(child->OffsetMin(), (core::Vec2{10, 20}));
    EXPECT_EQ(child->OffsetMax(), (core::Vec2{-30, -5}));
    EXPECT_EQ(child->Size(), (core::Vec2{160, 75}));
    const auto corners = child->WorldCorners();
    EXPECT_EQ(corners[0], (core::Vec3{-90, -30, 0}));
    EXPECT_EQ(corners[2], (core::Vec3{70, 45, 0}));
}

TEST_F(RectTransformTest, ResizingTheParentMovesAnchoredChildrenAndMovingTheTransformMovesTheAnchor) {
    child->SetAnchors({1, 0}, {1, 0});
    child->SetSizeDelta({10, 10});
    EXPECT_EQ(child->Transform().LocalPosition(), (core::Vec3{100, -50, 0}));
    parent->SetSizeDelta({400, 100});
    EXPECT_EQ(child->Transform().LocalPosition(), (core::Vec3{200, -50, 0}));
    EXPECT_EQ(child->AnchoredPosition(), (core::Vec2{0, 0}));

    child->Transform().SetLocalPosition({190, -40, 3});
    EXPECT_EQ(child->AnchoredPosition(), (core::Vec2{-10, 10}));
    parent->SetSizeDelta({200, 100});
    EXPECT_EQ(child->Transform().LocalPosition(), (core::Vec3{90, -40, 3}));
}

TEST_F(RectTransformTest, ScaledAndMovedParentsCarryWorldHitTests) {
    parent->Transform().SetLocalScale({2, 2, 1});
    parent->Transform().SetLocalPosition({500, 500, 0});
    child->SetSizeDelta({10, 10});
    EXPECT_TRUE(child->ContainsWorldPoint({509, 509}));
    EXPECT_FALSE(child->ContainsWorldPoint({511, 500}));
}

TEST_F(RectTransformTest, ARectScaledFlatOnEitherAxisCoversNoPoint) {
    child->SetSizeDelta({10, 10});
    const core::Vec2 centre{child->WorldCorners()[0].x + 5, child->WorldCorners()[0].y + 5};
    ASSERT_TRUE(child->ContainsWorldPoint(centre));
    for (const core::Vec3 flat : {core::Vec3{0, 1, 1}, core::Vec3{1, 0, 1}}) {
        child->Transform().SetLocalScale(flat);
        EXPECT_FALSE(child->ContainsWorldPoint(centre)) << flat.x << " x " << flat.y;
        EXPECT_FALSE(child->ContainsWorldPoint({centre.x + 400, centre.y - 300})) << "nor any point far away";
    }
    child->Transform().SetLocalScale({1, 1, 1});
    parent->Transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(child->ContainsWorldPoint(centre)) << "a parent scaled flat";
}

TEST(CanvasScalerTest, ScaleFollowsWidthHeightOrALogarithmicBlend) {
    testing::TestWorld world;
    world.Engine().Scenes().CreateScene("Test");
    auto& object = world.Engine().CreateObject("Canvas");
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    struct Case {
        core::Vec2 screen;
        float match;
        float scale;
    };
    for (const Case& c : {Case{{540, 960}, 0, 0.5f}, Case{{2160, 1920}, 0, 2}, Case{{2160, 1920}, 1, 1},
                          Case{{2160, 960}, 0.5f, 1}}) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
    }

    scaler.SetMatchWidthOrHeight(0);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetScreenSize({540, 960});
    EXPECT_EQ(canvas.Rect().Size(), (core::Vec2{1080, 1920})) << "laid out in reference pixels";
    EXPECT_EQ(canvas.Rect().WorldCorners()[0], (core::Vec3{0, 0, 0}));
    EXPECT_EQ(canvas.Rect().WorldCorners()[2], (core::Vec3{540, 960, 0})) << "drawn in screen pixels";
}

TEST_F(RectTransformTest, ColumnLayoutStacksActiveChildrenFromTheTopAndFitsItsHeight) {
    auto& group = parent->GameObject().AddComponent<LayoutGroup>();
    group.SetPadding({.left = 10, .right = 10, .top = 5, .bottom = 5});
    group.SetSpacing(4);
    group.SetFitsContent(true);
    child->SetSizeDelta({50, 30});
    auto& hidden = parent->GameObject().AddChild("Hidden");
    hidden.AddComponent<RectTransform>();
    hidden.SetActive(false);
    auto& second = parent->GameObject().AddChild("Second").AddComponent<RectTransform>();
    second.SetSizeDelta({50, 20});

    parent->RebuildLayout();
    EXPECT_EQ(parent->Size(), (core::Vec2{200, 5 + 30 + 4 + 20 + 5}));
    EXPECT_EQ(child->Size(), (core::Vec2{180, 30})) << "stretched across the column";
    const float top = parent->LocalRect().YMax();
    EXPECT_FLOAT_EQ(child->WorldCorners()[1].y, top - 5);
    EXPECT_FLOAT_EQ(second.WorldCorners()[1].y, top - 5 - 30 - 4);
    EXPECT_FLOAT_EQ(second.WorldCorners()[1].x, -90);
}

TEST_F(RectTransformTest, FilledImageShowsTheFilledPartOfRectangleAndSprite) {
    auto& image = child->GameObject().AddComponent<Image>();
    image.SetSprite(Sprite{"bar", {64, 16}, {0, 0, 1, 0.5f}});
    image.SetNativeSize();
    EXPECT_EQ(child->Size(), (core::Vec2{64, 16}));
    image.SetImageType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        bool fromEnd;
        Rect area;
        Rect uv;
    };
    for (const Case& c :
         {Case{Image::FillMethod::Horizontal, false, {-32, -8, 16, 16}, {0, 0, 0.25f, 0.5f}},
          Case{Image::FillMethod::Horizontal, true, {16, -8, 16, 16}, {0.75f, 0, 0.25f, 0.5f}},
          Case{Image::FillMethod::Vertical, false, {-32, -8, 64, 4}, {0, 0.375f, 1, 0.125f}},
          Case{Image::FillMethod::Vertical, true, {-32, 4, 64, 4}, {0, 0, 1, 0.125f}}}) {
        image.SetFill(c.method);
        image.SetFillFromEnd(c.fromEnd);
        image.SetFillAmount(0.25f);
        UiMesh mesh;
        image.PopulateMesh(mesh);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        EXPECT_EQ(mesh.vertices[0].position, c.area.Min());
        EXPECT_EQ(mesh.vertices[2].position, c.area.Max());
        // The lower-left corner shows the texture's bottom-left: uv y points down the texture.
        EXPECT_EQ(mesh.vertices[0].uv, (core::Vec2{c.uv.XMin(), c.uv.YMax()}));
        EXPECT_EQ(mesh.vertices[2].uv, (core::Vec2{c.uv.XMax(), c.uv.YMin()}));
    }
    image.SetFillAmount(-3);
    UiMesh empty;
    image.PopulateMesh(empty);
    EXPECT_TRUE(empty.vertices.empty());
}

}  // namespace
}  // namespace brindlemoor::ui
