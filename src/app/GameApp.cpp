#include "app/GameApp.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "data/UserData.h"
#include "data/UserDataLifecycle.h"
#include "level/LevelContent.h"
#include "level/LevelSounds.h"
#include "platform/audio/sdl/SdlSamplePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/host/FrameLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/rx/ThreadPoolTimerScheduler.h"
#include "platform/sdl/SdlHost.h"
#include "platform/ui/UiRenderer.h"
#include "platform/views/Signals.h"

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
    const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(assets / "palette.json");
    auto levels = std::make_shared<puzzle::LevelsData>(level::LoadLevelsData(assets / "levels.json"));
    sdl::SdlHostSettings settings;
    settings.headless = options.headless;
    settings.fontsFolder = assets / "fonts";
    sdl::SdlHost host(settings);

    runtime::Runtime runtime(rx::ThreadPoolTimerScheduler::Shared());
    host::FrameLoop loop(host, runtime);
    loop.SetClearColor({0.05f, 0.05f, 0.09f, 1});
    GameScene::RegisterSprites(loop.Sprites());
    ui::UiRenderer interface(runtime.Engine(), loop.Renders(), {loop.Sprites(), loop.Texts()});

    auto userData = std::make_shared<data::UserData>(runtime.Timers());
    runtime.Project().BindInstance(userData);
    runtime.Project().BindInstance(levels);
    runtime.Project().BindInstance(std::make_shared<views::Signals>());
    std::shared_ptr<audio::SamplePlayer> sounds = audio::OpenSamplePlayer();
    runtime.Project().BindInstance(sounds);

    AutoPlayer* autoPlayer = nullptr;
    runtime.Engine().Scenes().Register(GameScene::Name, [&](engine::Scene& scene) {
        GameScene::Build(scene, palette, loop.Input());
        scene.CreateObject("Save").AddComponent<data::UserDataLifecycle>();
        scene.CreateObject("Sounds").AddComponent<level::LevelSounds>();
        if (options.autoplay > 0) {
            autoPlayer =
                &scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>(loop.Input(), options.autoplay);
        }
    });
    runtime.Engine().Scenes().LoadSceneAsync(GameScene::Name);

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
            runtime.RunFrame(delta);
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
