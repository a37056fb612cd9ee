// Brindlemoor. With --demo the game opens its window (or draws offscreen with --headless) and shows
// the demo scene; without it, until level play exists, it prints its first level as a text board
// with the stored solution.
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/DemoScene.h"
#include "level/LevelContent.h"
#include "level/TextBoard.h"
#include "platform/host/FrameLoop.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/rx/ThreadPoolTimerScheduler.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "puzzle/GameLevel.h"
#include "puzzle/LevelSeed.h"
#include "puzzle/Solver.h"

namespace {

using namespace brindlemoor;

struct DemoOptions {
    bool headless = false;
    int frames = 0;  // 0: until the window is closed
    std::optional<std::filesystem::path> screenshot;
};

constexpr double FrameSeconds = 1.0 / 60;
constexpr int HeadlessFrames = 120;  // a headless run that names no count of frames

int PrintFirstLevel(const std::filesystem::path& assets) {
    const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(assets / "palette.json");
    const puzzle::LevelsData levels = level::LoadLevelsData(assets / "levels.json");
    constexpr int FirstLevel = 1;
    puzzle::Solver solver;
    const puzzle::GeneratedLevel level = puzzle::GenerateLevel(
        FirstLevel, levels, palette, solver,
        [](int colors) { log::Info("LevelBuilding - colors.Count=" + std::to_string(colors)); });
    const std::int32_t seed = puzzle::LevelSeed(FirstLevel, levels);

    std::cout << "Level " << FirstLevel << " (seed " << seed << "), " << level.glasses.size()
              << " bottles\n\n"
              << level::DrawTextBoard(level.glasses, palette) << "\nSolution ("
              << level.autocompleteSteps.size() << " pours):\n"
              << level::DrawSolution(level.autocompleteSteps, palette);
    return 0;
}

int RunDemo(const std::filesystem::path& assets, const DemoOptions& options) {
    const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(assets / "palette.json");
    sdl::SdlHostSettings settings;
    settings.headless = options.headless;
    settings.fontsFolder = assets / "fonts";
    sdl::SdlHost host(settings);

    runtime::Runtime runtime(rx::ThreadPoolTimerScheduler::Shared());
    host::FrameLoop loop(host, runtime);
    loop.SetClearColor({0.05f, 0.05f, 0.09f, 1});
    app::DemoScene::RegisterSprites(loop.Sprites());
    runtime.Engine().Scenes().Register(app::DemoScene::Name, [&palette](engine::Scene& scene) {
        app::DemoScene::Build(scene, palette);
        // The demo's interface (a button, a toggle, a scroll list) is built over the world here.
    });
    runtime.Engine().Scenes().LoadSceneAsync(app::DemoScene::Name);

    const int frames = options.frames > 0 ? options.frames : (options.headless ? HeadlessFrames : 0);
    double last = host.NowSeconds();
    for (int frame = 1; frames == 0 || frame <= frames; ++frame) {
        // Headless frames are exact sixtieths, so every run draws the same pictures.
        const double now = host.NowSeconds();
        const double delta = options.headless ? FrameSeconds : now - last;
        last = now;
        const bool lastFrame = frame == frames;
        loop.RunFrame(delta, lastFrame ? options.screenshot : std::nullopt);
        if (loop.QuitRequested()) {
            break;
        }
        if (!options.headless) {
            const double spent = host.NowSeconds() - now;
            if (spent < FrameSeconds) {
                std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds - spent));
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Brindlemoor: pour the liquids until every bottle holds one colour."};
    std::filesystem::path assets = BRINDLEMOOR_ASSETS_DIR;
    app.add_option("--assets", assets, "folder of the game's data files")->capture_default_str();
    std::optional<std::filesystem::path> dataDir;
    app.add_option("--data-dir", dataDir,
                   "folder for the player's saved files, instead of the user's data folder");
    bool demo = false;
    auto* demoFlag = app.add_flag("--demo", demo, "show the demo scene");
    DemoOptions options;
    app.add_flag("--headless", options.headless,
                 "no window and no sound: draw offscreen (with SDL's dummy drivers)")
        ->needs(demoFlag);
    app.add_option("--frames", options.frames,
                   "frames to run, then end (default: until the window closes; headless: 120)")
        ->check(CLI::PositiveNumber)
        ->needs(demoFlag);
    app.add_option("--screenshot", options.screenshot, "write the last frame as a PNG image")
        ->needs(demoFlag);
    CLI11_PARSE(app, argc, argv);

    try {
        std::optional<services::ScopedPlatform> dataFolder;
        if (dataDir.has_value()) {
            dataFolder.emplace(
                services::PlatformServices{.device = std::make_shared<services::SystemDevice>(*dataDir)});
        }
        if (options.screenshot.has_value() && !options.headless && options.frames == 0) {
            std::cerr
                << "brindlemoor: --screenshot in a window needs --frames, to know which frame to save\n";
            return 1;
        }
        return demo ? RunDemo(assets, options) : PrintFirstLevel(assets);
    } catch (const sdl::NoDisplayError& error) {
        std::cerr << "brindlemoor: " << error.what() << "; run with --headless to draw offscreen\n";
    } catch (const level::ContentError& error) {
        std::cerr << "brindlemoor: " << error.what() << "\n";
    } catch (const puzzle::LevelGenerationError& error) {
        std::cerr << "brindlemoor: level " << 1 << ": " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "brindlemoor: " << error.what() << "\n";
    }
    return 1;
}
