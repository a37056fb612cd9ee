#include <gtest/gtest.h>

#include "kit/ui/CanvasMesh.h"
#include "kit/ui/ExtensionComponentUI.h"
#include "kit/ui/ExtensionImage.h"
#include "kit/ui/ExtensionRectTransform.h"
#include "kit/ui/ExtensionTweenRectTransform.h"
#include "kit/ui/LayoutUtils.h"
#include "kit/ui/NonDrawingGraphic.h"
#include "platform/engine/Engine.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {
namespace {

using Rt = ExtensionRectTransform;

class GeometryHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Test");
        auto& root = world.Engine().CreateObject("Container");
        container = &root.AddComponent<ui::RectTransform>();
        container->SetSizeDelta({200, 100});
        auto& child = root.AddChild("Image");
        rect = &child.AddComponent<ui::RectTransform>();
        image = &child.AddComponent<ui::Image>();
        image->SetSprite(ui::Sprite{"background", {512, 512}});
    }

    brindlemoor::testing::TestWorld world;
    ui::RectTransform* container = nullptr;
    ui::RectTransform* rect = nullptr;
    ui::Image* image = nullptr;
};

TEST_F(GeometryHelpersTest, FillAndFitKeepTheSpritesShapeAgainstTheContainer) {
    struct Case {
        const char* name;
        bool fill;
        core::Vec2 oversize;
        core::Vec2 sprite;
        core::Vec2 size;
    };
    for (const Case& c : {Case{"fill square", true, {}, {512, 512}, {200, 200}},
                          Case{"fit square", false, {}, {512, 512}, {100, 100}},
                          Case{"fill square with oversize", true, {10, 10}, {512, 512}, {220, 220}},
                          Case{"fill wide", true, {}, {400, 100}, {400, 100}},
                          Case{"fit wide", false, {}, {400, 100}, {200, 50}}}) {
        const std::optional<ui::Sprite> sprite = ui::Sprite{"art", c.sprite};
        c.fill ? ExtensionImage::FillInto(*image, c.oversize, nullptr, sprite)
               : ExtensionImage::FitInto(*image, c.oversize, nullptr, sprite);
        EXPECT_EQ(rect->Size(), c.size) << c.name;
    }

    ExtensionImage::FillInto(*image);  // the image's own square sprite
    EXPECT_EQ(rect->Size(), (core::Vec2{200, 200}));
    auto& other = world.Engine().CreateObject("Other").AddComponent<ui::RectTransform>();
    other.SetSizeDelta({50, 300});
    ExtensionImage::FitInto(*image, {}, &other);
    EXPECT_EQ(rect->Size(), (core::Vec2{50, 50}));

    image->SetSprite(std::nullopt);
    EXPECT_THROW(ExtensionImage::FitInto(*image), std::logic_error);
}

TEST_F(GeometryHelpersTest, AspectAndAlphaHelpers) {
    rect->SetSizeDelta({100, 50});
    ExtensionImage::CorrectAspectRatioFromHeight(*image, ui::Sprite{"tall", {100, 200}});
    EXPECT_EQ(rect->Size(), (core::Vec2{25, 50}));
    ExtensionImage::CorrectAspectRatioFromWidth(*image);
    EXPECT_EQ(rect->Size(), (core::Vec2{25, 25}));
    Rt::SetAspectRatioFromHeight(*rect, 2);
    EXPECT_EQ(Rt::Width(*rect), 50);
    Rt::SetAspectRatioFromWidth(*rect, 0.5f);
    EXPECT_EQ(Rt::Height(*rect), 100);

    EXPECT_FLOAT_EQ(ExtensionImage::Alpha(ExtensionImage::SetAlpha(*image, 0.25f)), 0.25f);
    EXPECT_EQ(image->Color().r, 1) << "the colour stays";
}

TEST_F(GeometryHelpersTest, EdgesOfARectangleAndMovingOneEdgeOntoAPoint) {
    container->Transform().SetLocalPosition({1000, 500, 0});
    rect->SetSizeDelta({40, 20});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({10, 5});
    EXPECT_EQ(Rt::LocalRight(*rect), (core::Vec2{40, 10}));
    EXPECT_EQ(Rt::LocalLeft(*rect), (core::Vec2{0, 10}));
    EXPECT_EQ(Rt::LocalTop(*rect), (core::Vec2{20, 20}));
    EXPECT_EQ(Rt::LocalBottom(*rect), (core::Vec2{20, 0}));
    EXPECT_EQ(Rt::Right(*rect), (core::Vec2{50, 15}));
    EXPECT_EQ(Rt::WorldRight(*rect), (core::Vec2{1050, 515}));

    const core::Vec3 before = rect->Transform().LocalPosition();
    Rt::SetRight(*rect, Rt::Right(*rect));
    EXPECT_EQ(rect->Transform().LocalPosition(), before) << "setting an edge where it is leaves it in place";
    Rt::SetTop(*rect, {0, 0});
    EXPECT_EQ(Rt::Top(*rect), (core::Vec2{0, 0}));
    Rt::SetWorldLeft(*rect, {1000, 500});
    EXPECT_EQ(Rt::WorldLeft(*rect), (core::Vec2{1000, 500}));

    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    Rt::SetLocalLeft(*rect, 10);
    Rt::SetLocalTop(*rect, -5);
    EXPECT_EQ(Rt::LocalLeftX(*rect), 10);
    EXPECT_EQ(Rt::LocalBottomY(*rect), 0);
    EXPECT_EQ(Rt::LocalTopY(*rect), -5);
    EXPECT_EQ(Rt::LocalRightX(*rect), 0);
    EXPECT_EQ(rect->Size(), (core::Vec2{190, 95}));
}

TEST_F(GeometryHelpersTest, EdgeTweensMoveOneOffsetAndReadTheOtherAfresh) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    ExtensionTweenRectTransform::TweenLocalResizeRight(world.Tweens(), *rect, -100, 1,
                                                       {.ease = tween::Ease::Linear});
    auto resize = ExtensionTweenRectTransform::TweenResize(world.Tweens(), *container, {400, 100}, 1);
    world.AdvanceMilliseconds(500);
    EXPECT_NEAR(Rt::LocalRightX(*rect), -50, 1e-3);
    Rt::SetLocalTop(*rect, -7);  // changed meanwhile: the right-edge tween keeps it
    world.AdvanceMilliseconds(500);
    EXPECT_FLOAT_EQ(Rt::LocalRightX(*rect), -100);
    EXPECT_FLOAT_EQ(Rt::LocalTopY(*rect), -7);
    EXPECT_EQ(container->SizeDelta(), (core::Vec2{400, 100}));
    EXPECT_FALSE(resize.IsActive());
}

TEST_F(GeometryHelpersTest, ParentRectangleAndForcedLayout) {
    EXPECT_EQ(&ExtensionComponentUI::ParentRectTransform(*image), container);
    EXPECT_THROW(ExtensionComponentUI::ParentRectTransform(*container), std::logic_error);

    auto& group = container->GameObject().AddComponent<ui::LayoutGroup>();
    group.SetFitsContent(true);
    rect->SetSizeDelta({10, 30});
    LayoutUtils::ForceRebuilLayout(&rect->GameObject());
    EXPECT_EQ(container->Size().y, 30) << "the parent's layout ran at once";
    rect->SetSizeDelta({10, 60});
    LayoutUtils::ForceRebuilLayout(rect);
    EXPECT_EQ(container->Size().y, 60);
    LayoutUtils::ForceRebuilLayout(static_cast<ui::RectTransform*>(nullptr));
    EXPECT_THROW(LayoutUtils::ForceRebuilLayout(&container->GameObject()), std::logic_error);
}

TEST_F(GeometryHelpersTest, CanvasMeshStretchesTheMeshOverItsRectangle) {
    auto& object = container->GameObject().AddChild("Mesh");
    auto& meshRect = object.AddComponent<ui::RectTransform>();
    meshRect.SetSizeDelta({100, 50});
    auto& graphic = object.AddComponent<CanvasMesh>();
    ui::UiMesh out;
    graphic.PopulateMesh(out);
    EXPECT_TRUE(out.vertices.empty()) << "no mesh filter, nothing drawn";

    auto mesh = std::make_shared<ui::Mesh>();
    mesh->vertices = {{2, 2, 5}, {4, 2, 5}, {4, 6, 5}};
    mesh->triangles = {0, 1, 2};
    object.AddComponent<ui::MeshFilter>().SetMesh(mesh);
    graphic.SetColor({1, 0, 0, 1});
    graphic.PopulateMesh(out);
    ASSERT_EQ(out.vertices.size(), 3u);
    EXPECT_EQ(out.vertices[0].position, (core::Vec2{-50, -25}));
    EXPECT_EQ(out.vertices[2].position, (core::Vec2{50, 25}));
    EXPECT_EQ(out.vertices[1].uv, (core::Vec2{0, 0})) << "no texture coordinates: all (0, 0)";
    EXPECT_EQ(out.vertices[1].color, (core::Color{1, 0, 0, 1}));
    EXPECT_EQ(out.indices, (std::vector<int>{0, 1, 2}));

    const core::Vec3 placed = graphic.TransformVertex({4, 6, 5});
    EXPECT_EQ(placed, (core::Vec3{50, 25, 0}));
    EXPECT_EQ(graphic.InverseTransformVertex(placed), (core::Vec3{4, 6, 0}));
}

TEST_F(GeometryHelpersTest, NonDrawingGraphicDrawsNothingButStillCatchesPresses) {
    auto& hitArea = container->GameObject().AddChild("Hit").AddComponent<NonDrawingGraphic>();
    ui::UiMesh out;
    hitArea.PopulateMesh(out);
    EXPECT_TRUE(out.vertices.empty());
    EXPECT_TRUE(hitArea.RaycastTarget());
}

}  // namespace
}  // namespace brindlemoor::kit
