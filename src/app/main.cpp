// Brindlemoor. The game opens its window (or draws offscreen with --headless) on the saved level;
// --autoplay plays levels by itself for checks, --script plays a scenario script, and --demo shows the
// demo scene instead.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ads/AppodealSimplifierConfigInitializer.h"
#include "app/DemoInterface.h"
#include "app/DemoScene.h"
#include "app/GameApp.h"
#include "app/ProgressCommands.h"
#include "app/ScenarioScript.h"
#include "level/LevelContent.h"
#include "platform/host/DriveFrames.h"
#include "platform/host/FrameLoop.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/log/ConsoleSink.h"
#include "platform/log/Log.h"
#include "platform/log/RotatingFileSink.h"
#include "platform/runtime/Runtime.h"
#include "platform/rx/ThreadPoolTimerScheduler.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/Random.h"
#include "puzzle/LevelCode.h"
#include "puzzle/LevelGenerator.h"

namespace {

using namespace brindlemoor;

struct DemoOptions {
    bool headless = false;
    int frames = 0;  // 0: until the window is closed
    std::optional<std::filesystem::path> screenshot;
};

// Both the fixed step of a headless demo frame and the pace of a window whose engine sets no
// usable target rate.
constexpr double FrameSeconds = 1.0 / 60;
constexpr int HeadlessFrames = 120;  // a headless run that names no count of frames

sdl::SdlHostSettings DemoHostSettings(const std::filesystem::path& assets, const DemoOptions& options) {
    sdl::SdlHostSettings settings;
    settings.headless = options.headless;
    settings.fontsFolder = assets / "fonts";
    return settings;
}

// What the demo holds while its frames play. A browser plays the frames after RunDemo has returned,
// so there it lives on the heap for the page's life.
struct DemoRun {
    // The options are copied, so the run doesn't depend on the caller's object still being there
    // when a browser plays later frames. The host is set up from the member copy, not from the
    // parameter.
    DemoRun(const std::filesystem::path& assets, const DemoOptions& demoOptions)
        : options(demoOptions),
          palette(level::LoadPalette(assets / "palette.json")),
          host(DemoHostSettings(assets, options)),
          runtime(rx::ThreadPoolTimerScheduler::Shared()),
          loop(host, runtime),
          texts(std::make_shared<services::FileAssets>(assets), localization::SystemLocales()),
          interface(loop, runtime.Engine(), texts) {}

    // Members are built in the order they are declared, whatever the order of the initialiser
    // list. The host reads `options`, the loop takes the host and the runtime, and the interface
    // takes the loop, the engine and the texts, so each must stay below what it uses.
    const DemoOptions options;
    const std::vector<puzzle::ColorUnit> palette;
    sdl::SdlHost host;
    runtime::Runtime runtime;
    host::FrameLoop loop;
    const localization::Localization texts;
    app::DemoInterface interface;
};

// Prepares the loop and the scene, then hands DriveFrames a function that plays one frame per call
// and returns false when the run is over. That function reaches the run by reference, which is why
// the run must outlive it.
int RunDemo(const std::filesystem::path& assets, const DemoOptions& options) {
#ifdef __EMSCRIPTEN__
    DemoRun& run = *new DemoRun(assets, options);
#else
    DemoRun run(assets, options);
#endif
    run.loop.SetClearColor({0.05f, 0.05f, 0.09f, 1});
    // Only a window may skip frames that look the same as the last.
    run.loop.SetSkipUnchangedFrames(!options.headless);
    app::DemoScene::RegisterSprites(run.loop.Sprites());
    // The builder is registered before the frame function is created, because that function's
    // capture list already starts loading the scene by this name.
    run.runtime.Engine().Scenes().Register(app::DemoScene::Name, [&run](engine::Scene& scene) {
        app::DemoScene::Build(scene, run.palette);
        run.interface.Build(scene);
    });
    // A given count wins: --frames 10 plays 10 frames with or without a window. Without one, a
    // headless run gets 120 and a window gets 0, which means no limit.
    const int frames = options.frames > 0 ? options.frames : (options.headless ? HeadlessFrames : 0);
    // The frame's own counts are held by the function that runs it, which outlives this call in a browser.
    const auto runFrame =
        [&run, frames, frame = 0, last = run.host.NowSeconds(),
         loading = run.runtime.Engine().Scenes().LoadSceneAsync(app::DemoScene::Name)]() mutable -> bool {
        ++frame;
        // The count is raised first, so with a limit of 120 the calls 1 to 120 draw and call 121
        // ends the run without drawing.
        if (frames != 0 && frame > frames) {
            return false;
        }
        // Headless frames are exact sixtieths, so every run draws the same pictures.
        const double now = run.host.NowSeconds();
        // In a window the step is the real time since the previous frame; `last` starts at the
        // time the function was created, so the first step is short rather than the whole time
        // since the host started.
        const double delta = run.options.headless ? FrameSeconds : now - last;
        last = now;
        // The count starts at 1, so with no limit (0) no frame counts as the last and no
        // screenshot is asked for. A window closed before its last frame saves none either.
        const bool lastFrame = frame == frames;
        run.loop.RunFrame(delta, lastFrame ? run.options.screenshot : std::nullopt);
        // Loading goes on while frames are played, so its failure is looked for after each one.
        // The exception ends the demo instead of leaving an empty scene on show.
        if (loading->Failed()) {
            throw std::runtime_error("The demo scene could not be built; the log above says why");
        }
        if (run.loop.QuitRequested()) {
            return false;
        }
        if (!run.options.headless) {
            // The engine's target frame rate paces the window; below 1 means the display's usual 60.
            const int target = run.runtime.Engine().TargetFrameRate();
            // A target of 30 waits for a frame of 1/30 s; 0 or -1 falls back to 1/60 s. The wait
            // is measured from `now`, the start of this frame, so the time spent drawing counts
            // towards it.
            run.loop.WaitForNextFrame(now, target >= 1 ? 1.0 / target : FrameSeconds);
        }
        return true;
    };
    return host::DriveFrames(runFrame, [] { return 0; });
}

}  // namespace

// Checks the options first, then sets up services, the folder lock and the log, and only then
// exports, imports, or runs the demo or the game. A script that cannot be read ends with 2 and the
// other failures reported here with 1; otherwise the result is that of the command or run chosen.
int main(int argc, char** argv) {
    CLI::App app{"Brindlemoor: pour the liquids until every bottle holds one colour."};
    std::optional<std::filesystem::path> assetsOption;
    app.add_option("--assets", assetsOption,
                   "folder of the game's data files (default: BRINDLEMOOR_ASSETS_DIR, else the assets "
                   "folder found beside the game)");
    std::optional<std::filesystem::path> dataDir;
    app.add_option("--data-dir", dataDir,
                   "folder for the player's saved files, instead of the user's data folder");
    bool demo = false;
    // The option's handle is kept so that the options below which make no sense with the demo can
    // exclude it.
    CLI::Option* demoFlag = app.add_flag("--demo", demo, "show the demo scene");
    DemoOptions options;
    app.add_flag("--headless", options.headless,
                 "no window and no sound: draw offscreen (with SDL's dummy drivers)");
    // The range starts at 1, so a 0 in `frames` can only mean that the option was not given; later
    // checks rely on that.
    app.add_option("--frames", options.frames,
                   "frames to run, then end (default: until the window closes; headless: 120)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_option("--screenshot", options.screenshot,
                   "write the last frame as a PNG image (with --autoplay: the middle of the first pour)");
    int autoplay = 0;
    app.add_option("--autoplay", autoplay, "play the next N levels by simulated taps, then end")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()))
        ->excludes(demoFlag);
    std::optional<std::filesystem::path> scriptFile;
    app.add_option("--script", scriptFile, "play a scenario script, then end with its result")
        ->excludes(demoFlag)
        ->excludes("--autoplay");
    std::optional<std::uint32_t> randomSeed;
    app.add_option("--random-seed", randomSeed, "seed the game's random numbers, for runs that repeat");
    std::optional<std::string> adsSdk;
    app.add_option("--ads", adsSdk, "the ad SDK of this run, instead of the shipped setting")
        ->check(CLI::IsMember({"none", "simulated"}));
    std::optional<std::filesystem::path> adsSettings;
    app.add_option(
           "--ads-settings", adsSettings,
           "a JSON file whose fields replace those of the ad settings for this run (its \"simulated\" "
           "block sets the simulated SDK)")
        ->check(CLI::ExistingFile);
    std::optional<double> adsLoadMs;
    app.add_option("--ads-load-ms", adsLoadMs, "the simulated SDK: milliseconds an ad takes to load")
        ->check(CLI::Range(0.0, 3600000.0));
    std::optional<double> adsVideoMs;
    app.add_option("--ads-video-ms", adsVideoMs, "the simulated SDK: milliseconds a video plays")
        ->check(CLI::Range(0.0, 3600000.0));
    std::optional<std::string> adsConsentZone;
    app.add_option("--ads-consent-zone", adsConsentZone, "the simulated SDK: the player's consent zone")
        ->check(CLI::IsMember({"NONE", "GDPR", "CCPA", "UNKNOWN"}));
    std::optional<std::string> playCode;
    app.add_option("--play", playCode,
                   "open the board of a level code (BM1-XXXX-XXXX) once the game has started")
        ->excludes(demoFlag);
    std::optional<std::string> todayOption;
    app.add_option("--today", todayOption, "the date of the daily puzzle, YYYY-MM-DD, instead of today's");
    std::optional<std::filesystem::path> exportProgress;
    CLI::Option* exportOption = app.add_option("--export-progress", exportProgress,
                                               "write the saved progress to a portable file, then end");
    std::optional<std::filesystem::path> importProgress;
    app.add_option(
           "--import-progress", importProgress,
           "replace the saved progress with that of a progress file (the replaced one is kept), then end")
        ->excludes(exportOption);
    bool verbose = false;
    CLI::Option* verboseFlag = app.add_flag("--verbose", verbose, "show the game's information lines too");
    std::string logLevelName;
    app.add_option("--log-level", logLevelName,
                   "the lowest level of the lines shown: trace, debug, info, warn, error")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}))
        ->excludes(verboseFlag);
    // The macro returns from main by itself on a bad option or after printing --help, so nothing
    // below runs in those cases.
    CLI11_PARSE(app, argc, argv);
    // The console shows warnings and errors unless told otherwise; the log file takes info and up.
    const log::Level consoleLevel =
        verbose ? log::Level::Info : log::ParseLevel(logLevelName).value_or(log::Level::Warn);
    // Set before any other work, so the lines logged during the setup below already follow the
    // chosen level.
    log::ConsoleSink::Default()->SetMinimumLevel(consoleLevel);
    std::optional<puzzle::LevelCode> play;
    if (playCode.has_value()) {
        // The code is decoded before any service or window exists, so a mistyped one ends the run
        // at once with its reason.
        const puzzle::LevelCodeResult read = puzzle::DecodeLevelCode(*playCode);
        if (!read.code.has_value()) {
            std::cerr << "brindlemoor: --play " << *playCode << ": " << puzzle::Describe(read.error) << "\n";
            return 1;
        }
        play = read.code;
    }
    std::optional<puzzle::CalendarDate> today;
    if (todayOption.has_value()) {
        today = puzzle::CalendarDate::Parse(*todayOption);
        // Parse gives no value for text it cannot read as a date; the year is checked on top of
        // that, so 2000-01-01 passes and 1999-12-31 is refused.
        if (!today.has_value() || today->year < 2000) {
            std::cerr << "brindlemoor: --today " << *todayOption
                      << ": not a date from 2000-01-01 on, as YYYY-MM-DD\n";
            return 1;
        }
    }

    // The ad settings of this run: a patch over the shipped asset, read when the game first uses ads.
    nlohmann::json adsPatch = nlohmann::json::object();
    // The file is read first and the single options are written over it, so they win. With a file
    // holding {"simulated": {"loadMs": 500}} and --ads-load-ms 100, the run uses 100.
    if (adsSettings.has_value()) {
        try {
            std::ifstream file(*adsSettings);
            adsPatch = nlohmann::json::parse(file);
        } catch (const std::exception& error) {
            std::cerr << "brindlemoor: --ads-settings " << adsSettings->string() << ": " << error.what()
                      << "\n";
            return 1;
        }
    }
    if (adsSdk.has_value()) {
        // An explicit --ads counts even with --autoplay. Without it, --autoplay sets "none" over
        // any SDK the settings file names.
        adsPatch["sdk"] = *adsSdk;
    } else if (autoplay > 0) {
        adsPatch["sdk"] = "none";  // an automatic play is not stopped by a consent dialog
    }
    if (adsLoadMs.has_value()) {
        // Indexing creates the "simulated" object when the patch has none and otherwise changes
        // this one field, keeping the rest of the file's block.
        adsPatch["simulated"]["loadMs"] = *adsLoadMs;
    }
    if (adsVideoMs.has_value()) {
        adsPatch["simulated"]["videoMs"] = *adsVideoMs;
    }
    if (adsConsentZone.has_value()) {
        adsPatch["simulated"]["consentZone"] = *adsConsentZone;
    }
    ads::AppodealSimplifierConfigInitializer::SetOverride(adsPatch);

    // A script is read whole before anything runs: a line it cannot read ends the run with 2.
    std::optional<app::ScenarioScript> script;
    if (scriptFile.has_value()) {
        try {
            script = app::LoadScenario(*scriptFile);
        } catch (const app::ScenarioError& error) {
            std::cerr << "brindlemoor: script " << scriptFile->string();
            if (error.Line() > 0) {
                std::cerr << " line " << error.Line();
            }
            std::cerr << ": " << error.what() << "\n";
            return 2;
        }
    }

    // A headless run has a default count and --autoplay picks its own moment for the picture, so
    // only a window without either has no known last frame.
    if (options.screenshot.has_value() && !options.headless && options.frames == 0 && autoplay == 0) {
        std::cerr << "brindlemoor: --screenshot in a window needs --frames, to know which frame to save\n";
        return 1;
    }
    // One assets folder for everything the game reads: settings, texts, content and fonts.
    std::filesystem::path assets;
    try {
        assets = services::FindAssetsDirectory(assetsOption);
    } catch (const services::AssetsFolderNotFound& error) {
        std::cerr << "brindlemoor: " << error.what() << "\n";
        return 1;
    }
    // Starts with the assets alone; the blocks below replace a service only where an option asks
    // for it. All of them must come before ScopedPlatform, which is given the finished set.
    services::PlatformServices chosen{.assets = std::make_shared<services::FileAssets>(assets)};
    if (dataDir.has_value()) {
        chosen.device = std::make_shared<services::SystemDevice>(*dataDir);
    }
    if (options.headless) {
        chosen.clipboard = std::make_shared<services::RecordingClipboard>();  // no system clipboard offscreen
    }
    if (randomSeed.has_value()) {
        chosen.random = std::make_shared<services::DefaultRandom>(*randomSeed);
    }
#ifdef __EMSCRIPTEN__
    // A browser plays the frames after main has unwound: what they use stays for the page's life.
    static const services::ScopedPlatform platform(chosen);
    static std::shared_ptr<const services::DataFolderLock> dataFolderLock;
#else
    const services::ScopedPlatform platform(chosen);
    // One game per data folder, for the whole run; the system drops the lock however the game ends.
    std::shared_ptr<const services::DataFolderLock> dataFolderLock;
#endif
    try {
        // Needs the platform installed above, because the path comes from the chosen device: with
        // --data-dir the lock is taken on that folder and not on the user's own.
        dataFolderLock = services::DataFolderLock::Hold(services::Platform::Device().PersistentDataPath());
    } catch (const services::DataFolderBusy& error) {
        std::cerr << "brindlemoor: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        // Any other failure, such as a folder that cannot be created, also ends the run here,
        // before anything tries to read or write saves.
        std::cerr << "brindlemoor: cannot use the data folder: " << error.what() << "\n";
        return 1;
    }

    try {
        // The log lives in the data folder, so it is opened only after the lock on that folder has
        // been obtained.
        const std::filesystem::path logFile =
            services::Platform::Device().PersistentDataPath() / log::RotatingFileSink::GameLogFile;
        auto fileSink = std::make_shared<log::RotatingFileSink>(logFile);
        // The file takes the more detailed of the two levels: a console at warn still gives a file
        // from info up, while a console at debug gives the file debug lines too.
        fileSink->SetMinimumLevel(std::min(consoleLevel, log::Level::Info));
        log::AddSink(std::move(fileSink));
        log::Info("brindlemoor: logging to " + logFile.string());
    } catch (const std::exception& error) {
        // Not being able to write a log is no reason to stop: the game goes on with the console
        // sink.
        log::Warn(std::string("brindlemoor: the log file cannot be written, logging to the console only: ") +
                  error.what());
    }

    if (exportProgress.has_value()) {
        // Export and import run under the lock and return before a game or demo starts.
        return app::ExportProgress(*exportProgress, std::cout, std::cerr);
    }
    if (importProgress.has_value()) {
        return app::ImportProgress(*importProgress, std::cout, std::cerr);
    }

    try {
        if (demo) {
            return RunDemo(assets, options);
        }
        // The values are matched by position, so their order must follow the fields of
        // GameOptions. The script is passed as a pointer, null when no --script was given.
        app::GameOptions game{options.headless,
                              options.frames,
                              options.screenshot,
                              autoplay,
                              std::nullopt,
                              script.has_value() ? &*script : nullptr,
                              play,
                              today};
        // The lock can be held without the right to write; the game is then told which folder that
        // concerns.
        if (dataFolderLock->ReadOnly()) {
            game.readOnlyDataFolder = dataFolderLock->Folder();
        }
        return app::RunGame(assets, game);
    } catch (const sdl::NoDisplayError& error) {
        // The handlers for particular errors stand before the one for std::exception, which would
        // otherwise catch them first. This one adds a hint, since a machine without a display can
        // still run headless.
        std::cerr << "brindlemoor: " << error.what() << "; run with --headless to draw offscreen\n";
    } catch (const level::ContentError& error) {
        std::cerr << "brindlemoor: " << error.what() << "\n";
    } catch (const puzzle::LevelGenerationError& error) {
        std::cerr << "brindlemoor: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "brindlemoor: " << error.what() << "\n";
    }
    // Reached only after one of the handlers above has printed its message, as every path through
    // the try block returns.
    return 1;
}
