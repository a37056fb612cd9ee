// Cost of the interface per frame on one core: 50 elements (a column of buttons with images, a
// scroll list of rows) and 20 labels. "Frame" is the canvas's layout pass plus turning every graphic
// into screen items of the render list; "Press" is one press and release cast through the canvas.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/host/NullGraphicsDevice.h"
#include "platform/host/NullTextRasterizer.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderList.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextCache.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace {

using namespace brindlemoor;

constexpr int Elements = 50;
constexpr int Labels = 20;

// The members are built from top to bottom and each uses those above it: the shape cache needs the
// device, the sprites need the shapes, and the renderer needs the engine, the render list and both
// caches. Moving one changes what exists when the next is constructed.
struct Interface {
    testing::TestWorld world;
    host::NullGraphicsDevice device;
    host::NullTextRasterizer rasterizer;
    render::ShapeCache shapes{device};
    render::SpriteLibrary sprites{shapes};
    render::TextCache texts{device, rasterizer};
    render::RenderList renders{world.Engine()};
    ui::UiRenderer renderer{world.Engine(), renders, {sprites, texts}};
    ui::Canvas* canvas = nullptr;
    ui::EventSystem* events = nullptr;

    Interface() {
        world.Engine().Scenes().CreateScene("Bench");
        auto& canvasObject = world.Engine().CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<ui::Canvas>();
        events = &world.Engine().CreateObject("EventSystem").AddComponent<ui::EventSystem>();

        // Half the elements in a column of buttons, half in a scroll list; every other one labelled.
        for (int list = 0; list < 2; ++list) {
            // Both columns are built alike, each with a mask and a scroll area; only the name and
            // the side differ. At 400 wide and 250 off the middle, they leave a gap of 100 between
            // them.
            auto& column = canvasObject.AddChild(list == 0 ? "Buttons" : "List");
            auto& rect = column.AddComponent<ui::RectTransform>();
            rect.SetSizeDelta({400, 1600});
            rect.SetAnchoredPosition({list == 0 ? -250.0f : 250.0f, 0});
            column.AddComponent<ui::RectMask>();
            auto& content = column.AddChild("Content");
            auto& contentRect = content.AddComponent<ui::RectTransform>();
            // Tied to the column's top edge across its full width, with the pivot at the top, so
            // the content grows downwards as rows are added. The 25 rows of 90 need at least 2250,
            // more than the column's 1600, so there is something to scroll and to clip.
            contentRect.SetAnchors({0, 1}, {1, 1});
            contentRect.SetPivot({0.5f, 1});
            content.AddComponent<ui::LayoutGroup>().SetFitsContent(true);
            column.AddComponent<ui::ScrollRect>().SetContent(contentRect);
            for (int i = 0; i < Elements / 2; ++i) {
                auto& row = content.AddChild("Row");
                row.AddComponent<ui::RectTransform>().SetSizeDelta({0, 90});
                row.AddComponent<ui::Image>();
                row.AddComponent<ui::Button>();
                // The first ten rows of each list get a label, which makes 20 in all.
                if (i < Labels / 2) {
                    auto& label = row.AddChild("Label");
                    auto& labelRect = label.AddComponent<ui::RectTransform>();
                    // Anchors at opposite corners with no extra size make the label fill its row.
                    labelRect.SetAnchors({0, 0}, {1, 1});
                    labelRect.SetSizeDelta({0, 0});
                    label.AddComponent<ui::Text>().SetValue("Row " + std::to_string(i));
                }
            }
        }
    }
};

// The interface is made before the loop, so building it is not timed.
void BM_InterfaceFrame(benchmark::State& state) {
    Interface ui;
    for (auto _ : state) {
        // The layout is refreshed first, so that the render list is built from up-to-date
        // rectangles. No camera is passed, as there is only an interface to show.
        ui.canvas->Refresh();
        ui.renders.Build(nullptr, {1080, 1920});
        // Keeps the compiler from dropping the build as unused work.
        benchmark::DoNotOptimize(ui.renders.Vertices().data());
    }
    state.counters["items"] = static_cast<double>(ui.canvas->GraphicsInDrawOrder().size());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_InterfacePress(benchmark::State& state) {
    Interface ui;
    for (auto _ : state) {
        // Both events use the same pointer and the same point, so they form one complete press,
        // and each iteration ends with the pointer up, ready for the next. On a screen 1080 wide,
        // x 290 is 540 - 250, the middle of the left column.
        ui.events->HandlePointer(0, ui::EventSystem::Phase::Down, {290, 1700});
        ui.events->HandlePointer(0, ui::EventSystem::Phase::Up, {290, 1700});
    }
}
BENCHMARK(BM_InterfacePress)->Unit(benchmark::kMicrosecond);

}  // namespace
