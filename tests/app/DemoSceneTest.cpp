/*
 * Draws the demo scene once without a window and checks both its pixels and its reaction to taps.
 * The suite builds the host, runtime, loop and interface a single time, runs 120 frames and copies
 * the picture into a buffer; the colour tests sample that copy, so frames run later do not change
 * what they see. The tap tests go on with the same live scene, pushing events into the loop's
 * input and running further frames. Whatever such a test adds or counts therefore stays for the
 * tests after it unless it is removed.
 */
#include "app/DemoScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/DemoInterface.h"
#include "app/HeadlessSettings.h"
#include "level/LevelContent.h"
#include "platform/host/FrameLoop.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/CameraView.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Assets.h"
#include "platform/services/ScratchFolder.h"
#include "platform/ui/PointerEvents.h"

namespace brindlemoor::app {
namespace {

// The demo drawn headless, as `brindlemoor --headless --demo --frames 120` draws it.
class DemoSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        palette = level::LoadPalette(Assets / "palette.json");
        sdl::SdlHostSettings settings;
        settings.headless = true;
        settings.fontsFolder = Assets / "fonts";
        host = std::make_unique<sdl::SdlHost>(settings);
        runtime = std::make_unique<runtime::Runtime>(timers);
        loop = std::make_unique<host::FrameLoop>(*host, *runtime);
        DemoScene::RegisterSprites(loop->Sprites());
        texts = std::make_unique<localization::Localization>(std::make_shared<services::FileAssets>(Assets),
                                                             localization::FixedLocales({"en"}));
        interface = std::make_unique<DemoInterface>(*loop, runtime->Engine(), *texts);
        // The builder captures nothing, since palette and interface are static; both must be
        // filled before the load, as they are above.
        runtime->Engine().Scenes().Register(DemoScene::Name, [](engine::Scene& scene) {
            DemoScene::Build(scene, palette);
            interface->Build(scene);
        });
        runtime->Engine().Scenes().LoadSceneAsync(DemoScene::Name);
        // Two seconds of game time, which leaves the top layer partly filled for the test of the
        // pouring.
        for (int frame = 0; frame < 120; ++frame) {
            loop->RunFrame(1.0 / 60);
        }
        pixels = host->Graphics().ReadPixels();
    }

    static void TearDownTestSuite() {
        // The reverse of the order they were made in: the interface refers to the loop and the
        // engine, and the loop to the host and the runtime.
        interface.reset();
        loop.reset();
        runtime.reset();
        host.reset();
    }

    static core::Color At(core::Vec3 world) {
        const render::CameraView view({0, 0}, DemoScene::CameraSize, host::LogicalScreenSize);
        return AtScreen(view.WorldToScreen(world));
    }

    static core::Color AtScreen(core::Vec2 screen) {
        // The buffer is stored row by row with four bytes to a pixel: at a width of 1080 the point
        // (540, 960) starts at (960 * 1080 + 540) * 4 = 4149360. Fractions are cut off, and the
        // point must lie on the screen.
        const size_t x = static_cast<size_t>(screen.x);
        const size_t y = static_cast<size_t>(screen.y);
        const size_t at = (y * static_cast<size_t>(host::LogicalScreenSize.x) + x) * 4;
        return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f,
                pixels[at + 3] / 255.0f};
    }

    static float Distance(core::Color a, core::Color b) {
        // The largest difference of a single channel, with alpha left out: (0.5, 0.5, 0.5) and
        // (0.6, 0.4, 0.8) are 0.3 apart.
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    static inline rx::ManualTimerScheduler timers;
    static inline std::vector<puzzle::ColorUnit> palette;
    static inline std::unique_ptr<sdl::SdlHost> host;
    static inline std::unique_ptr<runtime::Runtime> runtime;
    static inline std::unique_ptr<host::FrameLoop> loop;
    static inline std::unique_ptr<localization::Localization> texts;
    static inline std::unique_ptr<DemoInterface> interface;
    static inline std::vector<std::uint8_t> pixels;
};

TEST_F(DemoSceneTest, EachFullLayerShowsItsOwnLiquid) {
    ASSERT_EQ(pixels.size(), 1080u * 1920u * 4u);
    for (int layer = 0; layer < 3; ++layer) {
        const core::Color shown = At(DemoScene::LayerCentre(layer));
        const core::Color own =
            palette[static_cast<size_t>(DemoScene::LayerLiquids[static_cast<size_t>(layer)])].color;
        EXPECT_LT(Distance(shown, own), 0.12f)
            << "layer " << layer << " shows " << shown.r << ", " << shown.g << ", " << shown.b;
        // The gap between the limits, under 0.12 for its own liquid and over 0.2 for the others,
        // makes a layer with a neighbour's colour fail.
        for (int other = 0; other < 3; ++other) {
            const core::Color liquid =
                palette[static_cast<size_t>(DemoScene::LayerLiquids[static_cast<size_t>(other)])].color;
            if (other != layer) {
                EXPECT_GT(Distance(shown, liquid), 0.2f)
                    << "layer " << layer << " looks like layer " << other;
            }
        }
    }
}

TEST_F(DemoSceneTest, TheTopLayerIsFillingAndTheStreamFallsIntoIt) {
    // After two of the fill's 3.2 seconds, the top layer's lower part shows, its upper part not yet.
    const core::Vec3 top = DemoScene::LayerCentre(3);
    const core::Color pouring = palette[static_cast<size_t>(DemoScene::LayerLiquids[3])].color;
    // Measured from the layer's centre, the samples lie a fifth and nine tenths of the way up. The
    // elapsed 2 of 3.2 seconds are 62.5 percent of the fill's time, which falls between them.
    EXPECT_LT(Distance(At({top.x + 0.5f, top.y - DemoScene::LayerHeight * 0.3f, 0}), pouring), 0.15f);
    EXPECT_GT(Distance(At({top.x + 0.5f, top.y + DemoScene::LayerHeight * 0.4f, 0}), pouring), 0.3f);
    // The stream between the spout and the bottle glows in the pouring liquid's colour.
    const core::Color stream = At({0, 3, 0});
    EXPECT_GT(stream.b, 0.85f);
    EXPECT_GT(stream.g, 0.75f);
}

TEST_F(DemoSceneTest, TheShelfSpriteIsDrawnWithItsGradient) {
    // The shelf's middle, right of the bottle: between its top and bottom colours.
    const core::Color shelf = At({3.3f, DemoScene::ShelfPosition.y, 0});
    EXPECT_LT(Distance(shelf, {0.44f, 0.32f, 0.51f, 1}), 0.08f)
        << shelf.r << ", " << shelf.g << ", " << shelf.b;
    // Above it, the backdrop's darker blue.
    const core::Color backdrop = At({3.3f, 9, 0});
    EXPECT_LT(Distance(backdrop, {0.09f, 0.12f, 0.24f, 1}), 0.05f);
}

TEST_F(DemoSceneTest, ScreenshotIsAPngOfTheLogicalScreen) {
    brindlemoor::testing::ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "demo.png";
    host->SaveScreenshot(file);
    std::ifstream png(file, std::ios::binary);
    char header[24] = {};
    ASSERT_TRUE(png.read(header, sizeof header));
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    // Each byte goes through unsigned char, as plain char may be signed: the height 1920 is stored
    // as 0, 0, 7, 128, and a signed 128 would turn into -128 and spoil the sum 7 * 256 + 128.
    const auto bigEndian = [&](int at) {
        return (static_cast<unsigned char>(header[at]) << 24) |
               (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(bigEndian(16), 1080u);
    EXPECT_EQ(bigEndian(20), 1920u);
    // The folder was never made, so the file cannot be opened and the failure must show as an
    // exception.
    EXPECT_THROW(host->SaveScreenshot(folder.Path() / "missing" / "demo.png"), std::runtime_error);
}

// A tap on the screen through the frame loop's input, and one frame.
void Tap(host::FrameLoop& frameLoop, core::Vec2 screenPoint) {
    input::InputEvent press;
    press.kind = input::InputEventKind::PointerDown;
    press.device = input::PointerDevice::Touch;
    press.pointerId = 4;
    press.position = screenPoint;
    input::InputEvent release = press;
    release.kind = input::InputEventKind::PointerUp;
    // Both events wait in the queue for the one frame below, so a press and release within a
    // single frame still has to count as a tap.
    frameLoop.Input().Push(press);
    frameLoop.Input().Push(release);
    frameLoop.RunFrame(1.0 / 60);
}

struct ClickCount : engine::Component, ui::PointerClickHandler {
    int clicks = 0;
    void OnPointerClick(ui::PointerEventData&) override { ++clicks; }
};

TEST_F(DemoSceneTest, ATapWhereNoElementIsReachesTheColliderOfAWorldObject) {
    const core::Vec3 at{-3, 5, 0};
    auto& target = runtime->Engine().CreateObject("Target");
    target.Transform().SetPosition(at);
    target.AddComponent<physics2d::BoxCollider2D>();
    const auto& count = target.AddComponent<ClickCount>();
    const render::CameraView view({0, 0}, DemoScene::CameraSize, host::LogicalScreenSize);
    Tap(*loop, view.WorldToScreen(at));
    EXPECT_EQ(count.clicks, 1);
    Tap(*loop, view.WorldToScreen({at.x + 2, at.y, 0}));
    EXPECT_EQ(count.clicks, 1) << "beside the collider";
    // The engine is shared by the suite, so the target is removed before another test can tap it.
    target.Destroy();
}

TEST_F(DemoSceneTest, TheInterfaceButtonIsDrawnOverTheWorldAndCountsATap) {
    // Left of the caption, halfway down the button: between its top and bottom colours.
    const core::Color button = AtScreen({DemoInterface::ButtonCentre.x - 170, DemoInterface::ButtonCentre.y});
    const core::Color middle = core::Lerp(DemoInterface::ButtonTop, DemoInterface::ButtonBottom, 0.5f);
    EXPECT_LT(Distance(button, middle), 0.08f) << button.r << ", " << button.g << ", " << button.b;

    const auto* counter = runtime->Engine().FindObjectOfType<DemoClickCounter>();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->Clicks(), 0);
    Tap(*loop, DemoInterface::ButtonCentre);
    EXPECT_EQ(counter->Clicks(), 1);
    loop->RunFrame(1.0 / 60);
    EXPECT_EQ(counter->Clicks(), 1) << "one tap, one click";
}

}  // namespace
}  // namespace brindlemoor::app
