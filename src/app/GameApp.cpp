#include "app/GameApp.h"

#include <cstdint>
#include <iostream>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/ChosenBoardOpener.h"
#include "app/GameSession.h"
#include "app/SaveFailureNotice.h"
#include "app/ScenarioRunner.h"
#include "data/UserData.h"
#include "platform/audio/sdl/SdlSamplePlayer.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/host/DriveFrames.h"
#include "platform/sdl/SdlHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brindlemoor::app {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
// A headless game that names neither a count of frames nor levels to play: two seconds of it.
constexpr int HeadlessFrames = 120;
// An automatic play that takes longer than this per level has lost its way.
constexpr int AutoplayFramesPerLevel = 60 * 180;
// A headless automatic play draws only this often (and its screenshot): drawing is most of a frame,
// and nothing it checks needs the pictures.
constexpr int AutoplayDrawEvery = 30;

// A line of text at the top of the screen, hidden until a save fails.
void AddSaveFailureNotice(engine::Scene& scene, const std::optional<std::filesystem::path>& readOnlyFolder) {
    auto& canvas = scene.CreateObject("Notice Canvas");
    canvas.AddComponent<ui::CanvasScaler>();  // laid out on the logical screen
    canvas.AddComponent<ui::Canvas>();
    auto& line = canvas.AddChild("Save Failure Notice");
    auto& rect = line.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetSizeDelta({1000, 110});
    rect.SetAnchoredPosition({0, -250});
    auto& text = line.AddComponent<ui::Text>();
    text.SetFontSize(38);
    text.SetColor({1, 0.5f, 0.4f, 1});
    text.SetWraps(true);
    text.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    auto& notice = canvas.AddComponent<SaveFailureNotice>();
    notice.SetText(text);
    if (readOnlyFolder) {
        notice.SetReadOnlyFolder(readOnlyFolder->string());
    }
}

// What a run of the game holds while its frames play. A browser plays the frames after RunGame has
// returned, so there it lives on the heap for the page's life.
struct GameRun {
    GameRun(const std::filesystem::path& assetsFolder, const GameOptions& gameOptions)
        : assets(assetsFolder),
          options(gameOptions),
          host(HostSettings()),
          session(host, assets, audio::OpenSamplePlayer(host.Audio()), [this](engine::Scene& scene) {
              AddSaveFailureNotice(scene, options.readOnlyDataFolder);
              if (options.autoplay > 0) {
                  autoPlayer = &scene.CreateObject("AutoPlayer")
                                    .AddComponent<AutoPlayer>(session.Loop().Input(), options.autoplay,
                                                              !options.play.has_value());
              }
              if (options.play.has_value()) {
                  scene.CreateObject("Chosen Board").AddComponent<ChosenBoardOpener>(session.Launch());
              }
          }) {
        if (options.play.has_value()) {
            session.Boards().Choose(*options.play);
        }
        if (options.today.has_value()) {
            session.Calendar().today = [date = *options.today] { return date; };
        }
    }

    sdl::SdlHostSettings HostSettings() const {
        sdl::SdlHostSettings settings;
        settings.headless = options.headless;
        settings.fontsFolder = assets / "fonts";
        return settings;
    }

    const std::filesystem::path assets;
    const GameOptions options;
    sdl::SdlHost host;
    AutoPlayer* autoPlayer = nullptr;
    GameSession session;
    bool launchFailed = false;
};

}  // namespace

int RunGame(const std::filesystem::path& assets, const GameOptions& options) {
#ifdef __EMSCRIPTEN__
    GameRun& run = *new GameRun(assets, options);
#else
    GameRun run(assets, options);
#endif
    host::FrameLoop& loop = run.session.Loop();
    if (options.script != nullptr) {
        return ScenarioRunner(run.session, *options.script, options.headless).Run();
    }
    // A still board in a window costs nothing to show: unchanged frames are not drawn again.
    loop.SetSkipUnchangedFrames(!options.headless);

    // 0: until the window closes. Counted in 64 bits: many levels of automatic play make many frames.
    std::int64_t frames = options.frames;
    if (frames == 0 && options.autoplay > 0) {
        frames = std::int64_t{AutoplayFramesPerLevel} * options.autoplay;
    } else if (frames == 0 && options.headless) {
        frames = HeadlessFrames;
    }
    // The frame's own counts are held by the function that runs it, which outlives this call in a browser.
    const auto runFrame = [&run, frames, shot = false, frame = std::int64_t{0},
                           last = run.host.NowSeconds()]() mutable -> bool {
        ++frame;
        if (frames != 0 && frame > frames) {
            return false;
        }
        // Headless frames are exact sixtieths, so every run plays the same.
        const double now = run.host.NowSeconds();
        const double delta = run.options.headless ? FrameSeconds : now - last;
        last = now;
        std::optional<std::filesystem::path> screenshot;
        if (run.options.screenshot.has_value() && !shot) {
            const bool due = run.autoPlayer != nullptr ? run.autoPlayer->InFirstPour() : frame == frames;
            if (due) {
                screenshot = run.options.screenshot;
                shot = true;
            }
        }
        if (run.options.headless && run.autoPlayer != nullptr && !screenshot.has_value() &&
            frame % AutoplayDrawEvery != 0) {
            run.session.Loop().RunFrameWithoutDrawing(delta);
        } else {
            run.session.Loop().RunFrame(delta, screenshot);
        }
        if (run.session.Loop().QuitRequested() || (run.autoPlayer != nullptr && run.autoPlayer->Finished())) {
            return false;
        }
        // In a window the launch screen keeps showing why; a run without a player ends.
        if (run.session.Launch().phase == screens::LaunchScreen::Phase::Failed &&
            (run.options.headless || run.options.autoplay > 0)) {
            run.launchFailed = true;
            return false;
        }
        if (!run.options.headless) {
            // The engine's target frame rate paces the window (the launch sets it to the display's);
            // below 1 means the usual 60.
            const int target = run.session.Runtime().Engine().TargetFrameRate();
            run.session.Loop().WaitForNextFrame(now, target >= 1 ? 1.0 / target : FrameSeconds);
        }
        return true;
    };
    const auto finish = [&run]() -> int {
        if (run.launchFailed) {
            std::cerr << "brindlemoor: the game could not start: " << run.session.Launch().error << std::endl;
            return 1;
        }
        data::UserData* userData = run.session.UserData();
        if (userData == nullptr) {
            return run.options.autoplay > 0
                       ? 1
                       : 0;  // closed before the launch bound the record: nothing to save
        }
        // The same wait the end of the scene makes, so the result is known while there is a caller.
        const bool onDisk = userData->OnQuit();
        int exitCode = 0;
        if (run.options.autoplay > 0) {
            const int completed = run.autoPlayer != nullptr ? run.autoPlayer->Completed() : 0;
            std::cout << "autoplay: " << completed << " levels completed" << std::endl;
            exitCode = completed == run.options.autoplay ? 0 : 1;
        }
        if (!onDisk && (run.options.headless || run.options.autoplay > 0)) {
            const std::optional<data::SaveResult> lastSave = userData->LastSaveResult();
            std::cerr << "brindlemoor: the progress of this game did not reach the disk"
                      << (lastSave ? ": " + lastSave->error : std::string()) << std::endl;
            exitCode = ProgressNotSavedExitCode;
        }
        return exitCode;
    };
    return host::DriveFrames(runFrame, finish);
}

}  // namespace brindlemoor::app
