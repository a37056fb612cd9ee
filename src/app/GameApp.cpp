#include "app/GameApp.h"

#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "platform/audio/sdl/SdlSamplePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/SdlHost.h"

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

}  // namespace

int RunGame(const std::filesystem::path& assets, const GameOptions& options) {
    sdl::SdlHostSettings settings;
    settings.headless = options.headless;
    settings.fontsFolder = assets / "fonts";
    sdl::SdlHost host(settings);
    AutoPlayer* autoPlayer = nullptr;
    GameSession session(host, assets, audio::OpenSamplePlayer(), [&](engine::Scene& scene) {
        if (options.autoplay > 0) {
            autoPlayer = &scene.CreateObject("AutoPlayer")
                              .AddComponent<AutoPlayer>(session.Loop().Input(), options.autoplay);
        }
    });
    host::FrameLoop& loop = session.Loop();
    if (options.script != nullptr) {
        return ScenarioRunner(session, *options.script, options.headless).Run();
    }

    // 0: until the window closes. Counted in 64 bits: many levels of automatic play make many frames.
    std::int64_t frames = options.frames;
    if (frames == 0 && options.autoplay > 0) {
        frames = std::int64_t{AutoplayFramesPerLevel} * options.autoplay;
    } else if (frames == 0 && options.headless) {
        frames = HeadlessFrames;
    }
    bool shot = false;
    double last = host.NowSeconds();
    for (std::int64_t frame = 1; frames == 0 || frame <= frames; ++frame) {
        // Headless frames are exact sixtieths, so every run plays the same.
        const double now = host.NowSeconds();
        const double delta = options.headless ? FrameSeconds : now - last;
        last = now;
        std::optional<std::filesystem::path> screenshot;
        if (options.screenshot.has_value() && !shot) {
            const bool due = autoPlayer != nullptr ? autoPlayer->InFirstPour() : frame == frames;
            if (due) {
                screenshot = options.screenshot;
                shot = true;
            }
        }
        if (options.headless && autoPlayer != nullptr && !screenshot.has_value() &&
            frame % AutoplayDrawEvery != 0) {
            loop.RunFrameWithoutDrawing(delta);
        } else {
            loop.RunFrame(delta, screenshot);
        }
        if (loop.QuitRequested() || (autoPlayer != nullptr && autoPlayer->Finished())) {
            break;
        }
        if (!options.headless) {
            const double spent = host.NowSeconds() - now;
            if (spent < FrameSeconds) {
                std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds - spent));
            }
        }
    }
    if (options.autoplay > 0) {
        const int completed = autoPlayer != nullptr ? autoPlayer->Completed() : 0;
        std::cout << "autoplay: " << completed << " levels completed" << std::endl;
        return completed == options.autoplay ? 0 : 1;
    }
    return 0;
}

}  // namespace brindlemoor::app
