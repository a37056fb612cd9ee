/*
 * Runs the real game headless, builds a full board and proves from the picture that each layer
 * carries the right symbol. The test presses Play, loads a twelve-colour level, adds two bottles
 * and waits for the board to stand still before it reads the pixels. Each symbol's square then
 * becomes a series of numbers on a scale from liquid to ink, and is correlated with the same
 * series computed from the art of every symbol. Measuring relative to the liquid's colour lets one
 * comparison serve both dark and light inks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "ads/AppodealSimplifier.h"
#include "ads/AppodealSimplifierConfigInitializer.h"
#include "app/GameSession.h"
#include "app/HeadlessSettings.h"
#include "data/prefs/SymbolsPreference.h"
#include "data/saver/SaverBase.h"
#include "level/LevelContent.h"
#include "level/LevelManager.h"
#include "level/LiquidSymbolArt.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/LogicalScreen.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/ShapeRaster.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/tasks/Task.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSeed.h"
#include "puzzle/Random.h"

namespace brindlemoor::app {
namespace {

// The first level with `colors` colours.
int LevelWithColors(const std::vector<puzzle::ColorUnit>& palette, int colors) {
    const auto levels = level::LoadLevelsData(Assets / "levels.json");
    for (int number = 1; number < 100000; ++number) {
        // Each number seeds its own generator, so the colours depend on the number, the level data
        // and the palette alone, and the search finds the same level on each run.
        puzzle::Random random(puzzle::LevelSeed(number, levels));
        if (static_cast<int>(puzzle::GenerateColorsData(random, palette).size()) == colors) {
            return number;
        }
    }
    return 0;
}

// Width and height of the enlarged art. ExpectedInkness uses it both to scale and as the row
// length of the image, so the art must be drawn at exactly this size.
constexpr int ArtPixels = 96;

core::Color InkColor(level::SymbolInk ink) {
    return ink == level::SymbolInk::Dark ? core::Color{0.06f, 0.06f, 0.1f, 1} : core::Color::White();
}

// How far a colour lies from the liquid's towards the ink's: 0 the liquid, 1 the ink, below 0 the
// halo.
float Inkness(core::Color color, core::Color liquid, core::Color ink) {
    const core::Color away = color - liquid;
    const core::Color span = ink - liquid;
    // Projects the colour onto the line from liquid to ink. With a liquid of 0.5 grey and white
    // ink, 0.75 grey gives 0.375 / 0.75 = 0.5 and 0.4 grey gives -0.2. The liquid must differ from
    // the ink, or the divisor is 0.
    return (away.r * span.r + away.g * span.g + away.b * span.b) /
           (span.r * span.r + span.g * span.g + span.b * span.b);
}

// A symbol's square on the screen, pixel by pixel: where it starts and how wide it is.
struct Square {
    int left = 0;
    int top = 0;
    int pixels = 0;
};

// A symbol's art drawn large.
render::ShapePixels SymbolImage(int symbol, level::SymbolInk ink) {
    const render::SpriteArt art = level::SymbolArt(symbol, ink, ArtPixels);
    return render::RasterizeShapes(art.size, art.shapes);
}

// The inkness of each pixel of `square` if it showed `image` over the liquid in a square of `side`
// pixels from (left, top): the art laid over the liquid's colour and averaged over each screen pixel.
std::vector<float> ExpectedInkness(const render::ShapePixels& image, core::Color liquid, core::Color ink,
                                   const Square& square, float left, float top, float side) {
    std::vector<float> values;
    for (int y = square.top; y < square.top + square.pixels; ++y) {
        for (int x = square.left; x < square.left + square.pixels; ++x) {
            float sum = 0;
            // Four sample points, each a quarter pixel in from the edges, stand for the whole
            // screen pixel, so one half covered by ink comes out near 0.5.
            for (float dy : {0.25f, 0.75f}) {
                for (float dx : {0.25f, 0.75f}) {
                    // For a 48-pixel side starting at 100, x = 110 and dx = 0.25 give 10.25 / 48 *
                    // 96 = 20.5, so column 20. The floor matters left of the art: a plain cast
                    // would turn -0.5 into column 0 and count it as inside.
                    const int ax =
                        static_cast<int>(std::floor((static_cast<float>(x) + dx - left) / side * ArtPixels));
                    const int ay =
                        static_cast<int>(std::floor((static_cast<float>(y) + dy - top) / side * ArtPixels));
                    core::Color shown = liquid;
                    if (ax >= 0 && ay >= 0 && ax < ArtPixels && ay < ArtPixels) {
                        const std::uint8_t* pixel =
                            &image.rgba[static_cast<size_t>((ay * ArtPixels + ax) * 4)];
                        const core::Color drawn{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1};
                        shown = core::Lerp(liquid, drawn, pixel[3] / 255.0f);
                    }
                    sum += Inkness(shown, liquid, ink);
                }
            }
            values.push_back(sum / 4);
        }
    }
    return values;
}

// The correlation of two series of the same length: 1 when one follows the other exactly.
double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    double meanA = 0, meanB = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        meanA += a[i];
        meanB += b[i];
    }
    meanA /= static_cast<double>(a.size());
    meanB /= static_cast<double>(b.size());
    double covariance = 0, varianceA = 0, varianceB = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        covariance += (a[i] - meanA) * (b[i] - meanB);
        varianceA += (a[i] - meanA) * (a[i] - meanA);
        varianceB += (b[i] - meanB) * (b[i] - meanB);
    }
    // Offset and scale cancel out, so a symbol drawn paler still matches: 0, 1 against 0, 2 gives
    // 1 / sqrt(0.5 * 2) = 1. A flat series has no variance and gives 0 instead of a division by
    // zero.
    return varianceA > 0 && varianceB > 0 ? covariance / std::sqrt(varianceA * varianceB) : 0.0;
}

// The game's 16-bottle board (its largest: a twelve-colour level's 14 bottles and two extra ones),
// headless at 1080 x 1920 with the symbols on, drawn; every layer's symbol is then read back from the
// picture and must match its own symbol clearly better than any other.
class BoardSymbolsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without ads, so no consent dialog covers the board.
        ads::AppodealSimplifier::ResetForTests();
        // Set after the reset and before the session is built, so the game starts with this
        // setting in place.
        ads::AppodealSimplifierConfigInitializer::SetOverride({{"sdk", "none"}});
        session = std::make_unique<GameSession>(host, Assets, std::make_shared<audio::SilentSamplePlayer>());
    }

    void TearDown() override {
        session.reset();
        ads::AppodealSimplifier::ResetForTests();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
    }

    template <typename Condition>
    bool RunUntil(Condition condition) {
        for (int frame = 0; frame < 3000; ++frame) {
            if (condition()) {
                return true;
            }
            // Each frame is a sixtieth of a second of game time, so 3000 frames are 50 seconds.
            // Waiting for the workers and saves after each one keeps the number of frames needed
            // from depending on the machine's speed.
            session->Loop().RunFrame(1.0 / 60);
            core::ThreadPool::Shared().WaitIdle();
            data::SaverBase::WaitForPendingWork();
        }
        return condition();
    }

    // The inkness of each pixel of the picture in `square`.
    static std::vector<float> SeenInkness(const std::vector<std::uint8_t>& pixels, const Square& square,
                                          core::Color liquid, level::SymbolInk ink) {
        std::vector<float> values;
        const auto width = static_cast<size_t>(core::LogicalScreenSize.x);
        // Goes row by row like ExpectedInkness, since the correlation pairs values by position.
        // The square must lie inside the picture, as the index is not checked.
        for (int y = square.top; y < square.top + square.pixels; ++y) {
            for (int x = square.left; x < square.left + square.pixels; ++x) {
                const size_t at = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
                const core::Color color{pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f,
                                        1};
                values.push_back(Inkness(color, liquid, InkColor(ink)));
            }
        }
        return values;
    }

    // The order of these members matters: the device is given the folder's path and the session
    // uses the host. They are destroyed in reverse, so each outlives what was built on it.
    brindlemoor::testing::ScratchFolder folder;
    services::ScopedPlatform platform{services::PlatformServices{
        .device = std::make_shared<services::FakeDevice>("app-tests", folder.Path())}};
    sdl::SdlHost host{Headless()};
    std::unique_ptr<GameSession> session;
};

TEST_F(BoardSymbolsScreenshotTest, EveryLayerOfASixteenBottleBoardShowsItsSymbol) {
    auto& signals = session->Runtime().Project().Resolve<views::Signals>();
    // The condition runs before every frame, so this flag keeps Play from being pressed more than
    // once.
    bool played = false;
    ASSERT_TRUE(RunUntil([&] {
        const views::View* main = signals.FindView("Screen", "Main");
        if (!played && !session->Launch().IsRunning() && main != nullptr && main->IsVisible()) {
            played = true;
            signals.PublishButton({"Main", "Play", {}});
        }
        const level::LevelManager* level = session->Level();
        return level != nullptr && !level->IsLoading() && !level->GlassInstaces().empty();
    }));
    data::SymbolsPreference().SetValue(true);
    level::LevelManager& level = *session->Level();
    const auto palette = level::LoadPalette(Assets / "palette.json");
    tasks::Task<bool> start = level.StartLevel(LevelWithColors(palette, 12));
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
    ASSERT_TRUE(start.Result());
    for (int extra = 0; extra < 2; ++extra) {
        tasks::Task<> added = level.AddEmptyBottle();
        ASSERT_TRUE(RunUntil([&] { return added.IsDone(); }));
    }
    ASSERT_EQ(level.GlassInstaces().size(), 16u);
    // Counts quiet frames in a row and falls back to 0 on movement, so 31 are needed, about half a
    // second. A single quiet frame could be a gap between two animations, and the positions
    // computed below must match the picture.
    int still = 0;
    ASSERT_TRUE(RunUntil([&] {
        still = !level.IsBoardScaling() && level.ActiveAnimationsCount().Value() == 0 ? still + 1 : 0;
        return still > 30;
    }));
    const std::vector<std::uint8_t> pixels = host.Graphics().ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(core::LogicalScreenSize.x * core::LogicalScreenSize.y * 4));
    const render::CameraView view =
        render::CameraView::Of(*session->Runtime().Engine().MainCamera(), core::LogicalScreenSize);

    std::vector<render::ShapePixels> images[2];
    for (int symbol = 0; symbol < level::SymbolCount; ++symbol) {
        images[0].push_back(SymbolImage(symbol, level::SymbolInk::Dark));
        images[1].push_back(SymbolImage(symbol, level::SymbolInk::Light));
    }
    int layers = 0;
    for (size_t glass = 0; glass < level.GlassInstaces().size(); ++glass) {
        level::GlassUnit& unit = *level.GlassInstaces()[glass];
        const auto placements = unit.Liquid()->SymbolPlacements();
        ASSERT_EQ(static_cast<int>(placements.size()), unit.CountOfFullLayers()) << "bottle " << glass;
        for (int layer = 0; layer < unit.CountOfFullLayers(); ++layer) {
            const level::GlassLiquid::SymbolPlacement& placement = placements[static_cast<size_t>(layer)];
            // A symbol's number is the palette index of the layer's colour and emission, worked
            // out here apart from the placement it checks.
            const int wanted =
                level::PaletteIndexOf(palette, {unit.GetColor(layer), unit.GetEmission(layer)});
            ASSERT_EQ(placement.symbol, wanted);
            EXPECT_GT(placement.size * view.PixelsPerUnit(), 24) << "big enough to read";
            // The liquid's colour as drawn around the symbol: the picture just beside its square.
            const core::Vec2 topLeft = view.WorldToScreen(
                {placement.centre.x - placement.size / 2, placement.centre.y + placement.size / 2, 0});
            const float side = placement.size * view.PixelsPerUnit();
            // Rounded inwards so that the square stays within the symbol: from 100.3 with a side
            // of 40.6 it starts at 101 and is 39 wide, ending at 140 before the edge at 140.9.
            const Square square{static_cast<int>(std::ceil(topLeft.x)),
                                static_cast<int>(std::ceil(topLeft.y)), static_cast<int>(side) - 1};
            const auto width = static_cast<size_t>(core::LogicalScreenSize.x);
            const size_t beside =
                (static_cast<size_t>(topLeft.y + side / 2) * width + static_cast<size_t>(topLeft.x - 2)) * 4;
            const core::Color liquid{pixels[beside] / 255.0f, pixels[beside + 1] / 255.0f,
                                     pixels[beside + 2] / 255.0f, 1};
            const std::vector<float> seen = SeenInkness(pixels, square, liquid, placement.ink);
            // The best correlation over placements up to two pixels off, as the renderer may round.
            const auto agreement = [&](int symbol) {
                const render::ShapePixels& image =
                    images[placement.ink == level::SymbolInk::Dark ? 0 : 1][static_cast<size_t>(symbol)];
                double best = -1;
                // Nine values on each axis, 81 offsets in all; halves are exact in a float, so 2
                // itself is included.
                for (float dy = -2; dy <= 2; dy += 0.5f) {
                    for (float dx = -2; dx <= 2; dx += 0.5f) {
                        best = std::max(
                            best,
                            Correlation(seen, ExpectedInkness(image, liquid, InkColor(placement.ink), square,
                                                              topLeft.x + dx, topLeft.y + dy, side)));
                    }
                }
                return best;
            };
            const double match = agreement(wanted);
            double closest = -1;
            int closestSymbol = -1;
            for (int other = 0; other < level::SymbolCount; ++other) {
                // The wanted symbol scores -1, which cannot beat the starting -1, so it is not
                // picked as its own rival.
                const double value = other != wanted ? agreement(other) : -1.0;
                if (value > closest) {
                    closest = value;
                    closestSymbol = other;
                }
            }
            EXPECT_GT(match, 0.85) << "bottle " << glass << " layer " << layer << " symbol " << wanted;
            // A good match alone is not enough: 0.90 against 0.87 for another symbol passes the
            // line above and fails here, as the two could be confused.
            EXPECT_GT(match, closest + 0.04) << "bottle " << glass << " layer " << layer << " symbol "
                                             << wanted << " reads nearly as well as symbol " << closestSymbol;
            ++layers;
        }
    }
    // Twelve colours fill four layers each, 48 in all; a board with layers missing would otherwise
    // pass unnoticed.
    EXPECT_EQ(layers, 12 * 4);
}

}  // namespace
}  // namespace brindlemoor::app
