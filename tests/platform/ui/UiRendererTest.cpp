#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/host/NullGraphicsDevice.h"
#include "platform/host/NullTextRasterizer.h"
#include "platform/render/RenderList.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace brindlemoor::ui {
namespace {

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Test");
        auto& object = world.Engine().CreateObject("Canvas");
        object.AddComponent<CanvasScaler>().SetReferenceResolution({540, 960});  // the screen is twice as big
        canvas = &object.AddComponent<Canvas>();
    }

    RectTransform& Place(engine::GameObject& object, core::Vec2 centre, core::Vec2 size) {
        auto& rect = RectTransformOf(object);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return rect;
    }

    void Build() { renders.Build(nullptr, {1080, 1920}); }

    testing::TestWorld world;
    host::NullGraphicsDevice device;
    host::NullTextRasterizer rasterizer;
    render::ShapeCache shapes{device};
    render::SpriteLibrary sprites{shapes};
    render::TextCache texts{device, rasterizer};
    render::RenderList renders{world.Engine()};
    UiRenderer interface {
        world.Engine(), renders, { sprites, texts }
    };
    Canvas* canvas = nullptr;
};

TEST_F(UiRendererTest, ImagesBecomeScreenItemsInScreenPixelsTintedAndFaded) {
    auto& panel = canvas->GameObject().AddChild("Panel");
    Place(panel, {100, 100}, {50, 20});
    auto& image = panel.AddComponent<Image>();
    image.SetColor({1, 0, 0, 1});
    image.SetTint({0.5f, 1, 1, 1});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Build();

    ASSERT_EQ(renders.Batches().size(), 1u);
    const auto vertices = renders.Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    // Reference (75..125, 90..110) is screen (150..250) across and, from the top, (1700..1740).
    EXPECT_EQ(vertices[0].position, (core::Vec2{150, 1740}));
    EXPECT_EQ(vertices[2].position, (core::Vec2{250, 1700}));
    EXPECT_EQ(vertices[0].color, (core::Color{0.5f, 0, 0, 0.5f}));
}

TEST_F(UiRendererTest, ChildrenDrawOverParentsMasksClipAndHiddenObjectsDrawNothing) {
    auto& viewport = canvas->GameObject().AddChild("Viewport");
    Place(viewport, {270, 480}, {100, 100});
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<Image>().SetColor({0, 0, 1, 1});
    auto& row = viewport.AddChild("Row");
    RectTransformOf(row).SetSizeDelta({300, 20});
    row.AddComponent<Image>().SetColor({0, 1, 0, 1});
    auto& hidden = canvas->GameObject().AddChild("Hidden");
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    Build();

    // Both lie inside the mask, so they share one batch clipped to it: the viewport first.
    ASSERT_EQ(renders.Batches().size(), 1u);
    ASSERT_EQ(renders.Vertices().size(), 8u);
    EXPECT_EQ(renders.Vertices()[0].color, (core::Color{0, 0, 1, 1}));
    EXPECT_EQ(renders.Vertices()[4].color, (core::Color{0, 1, 0, 1}));
    EXPECT_EQ(renders.Vertices()[4].position.x, 240) << "the row reaches beyond the mask";
    ASSERT_TRUE(renders.Batches()[0].clip.has_value());
    EXPECT_EQ(*renders.Batches()[0].clip, (render::Rect{440, 860, 200, 200}));
}

TEST_F(UiRendererTest, LabelIsDrawnAtScreenScaleAndPlacedByItsAlignment) {
    auto& label = canvas->GameObject().AddChild("Label");
    Place(label, {270, 480}, {200, 100});
    auto& text = label.AddComponent<Text>();
    text.SetValue("Hi");
    text.SetFontSize(20);
    text.SetAlignment(Text::Align::Start, Text::Align::End);
    EXPECT_FALSE(text.RaycastTarget());
    Build();

    // The null rasteriser makes each character half as wide as the size: "Hi" at 40 px is 40 x 40
    // screen pixels, 20 x 20 reference pixels, in the top-left corner of the label.
    const auto vertices = renders.Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[1].position, (core::Vec2{340, 860}));
    EXPECT_EQ(vertices[3].position, (core::Vec2{380, 900}));
    EXPECT_FALSE(renders.Batches()[0].texture.IsNull());
}

TEST_F(UiRendererTest, ALaterCanvasDrawsOverTheWholeOfAnEarlierOneAndSortingOrderComesFirst) {
    const auto addImage = [](engine::GameObject& parent, const char* name, core::Color color) {
        parent.AddChild(name).AddComponent<Image>().SetColor(color);
    };
    addImage(canvas->GameObject(), "A1", {1, 0, 0, 1});
    addImage(canvas->GameObject(), "A2", {1, 0, 0, 1});
    auto& popUp = world.Engine().CreateObject("PopUp").AddComponent<Canvas>();
    addImage(popUp.GameObject(), "B1", {0, 1, 0, 1});
    auto& below = world.Engine().CreateObject("Backdrop").AddComponent<Canvas>();
    below.SetSortingOrder(-1);
    addImage(below.GameObject(), "C1", {0, 0, 1, 1});
    Build();

    std::vector<core::Color> order;
    for (std::size_t i = 0; i < renders.Vertices().size(); i += 4) {
        order.push_back(renders.Vertices()[i].color);
    }
    EXPECT_EQ(order, (std::vector<core::Color>{{0, 0, 1, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}}));
}

TEST_F(UiRendererTest, ACanvasBehindTheWorldDrawsBeforeItWhateverItsSortingOrder) {
    canvas->GameObject().AddChild("Button").AddComponent<Image>().SetColor({1, 0, 0, 1});
    auto& backdrop = world.Engine().CreateObject("Backdrop").AddComponent<Canvas>();
    backdrop.SetBehindWorld(true);
    backdrop.SetSortingOrder(5);
    backdrop.GameObject().AddChild("Image").AddComponent<Image>().SetColor({0, 0, 1, 1});
    auto& camera = world.Engine().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.SetMain(true);
    world.Engine().CreateObject("Board").AddComponent<render::SpriteRenderer>().SetColor({0, 1, 0, 1});
    renders.Build(&camera, {1080, 1920});

    std::vector<core::Color> order;
    for (const render::Vertex& vertex : renders.Vertices()) {
        if (order.empty() || !(order.back() == vertex.color)) {
            order.push_back(vertex.color);
        }
    }
    EXPECT_EQ(order, (std::vector<core::Color>{{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}}));
}

}  // namespace
}  // namespace brindlemoor::ui
