#include "app/GameApp.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "platform/audio/sdl/SdlSamplePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/SdlHost.h"

namespace brindlemoor::app {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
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

    const int frames = options.frames > 0
                           ? options.frames
                           : (options.autoplay > 0 ? AutoplayFramesPerLevel * options.autoplay : 0);
    bool shot = false;
    double last = host.NowSeconds();
    for (int frame = 1; frames == 0 || frame <= frames; ++frame) {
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
            loop.Host().PollEvents(loop.Input());
            loop.Input().BeginFrame();
            session.Runtime().RunFrame(delta);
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
