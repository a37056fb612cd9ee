/*
 * Starts the game on a host and holds what must live as long as it runs. The constructor prepares
 * the art, loads the content, binds the shared services to the project, registers a builder for
 * each of the three scenes and requests the launch scene last. The builders run later, when their
 * scenes load, and use what the constructor captured for them. Level and UserData look their
 * objects up on each call and return null until those exist.
 */
#include "app/GameSession.h"

#include <optional>
#include <string>

#include "app/GameScene.h"
#include "app/LaunchScene.h"
#include "app/MetaScene.h"
#include "data/UserData.h"
#include "data/prefs/ComfortSettings.h"
#include "level/LevelContent.h"
#include "level/LevelManager.h"
#include "level/LevelSounds.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/rx/ThreadPoolTimerScheduler.h"
#include "platform/services/Assets.h"
#include "platform/views/Signals.h"
#include "platform/views/UiFlow.h"
#include "screens/LaunchSettingsFile.h"
#include "screens/LaunchTextPreparer.h"

namespace brindlemoor::app {

// Members are initialised in the order the header declares them, whatever the order here: the loop
// needs the runtime, and the interface needs both. Keep that order when adding members.
GameSession::GameSession(host::Host& host, const std::filesystem::path& assets,
                         std::shared_ptr<audio::SamplePlayer> sounds,
                         std::function<void(engine::Scene&)> addToScene)
    : palette(level::LoadPalette(assets / "palette.json")),
      runtime(rx::ThreadPoolTimerScheduler::Shared()),
      loop(host, runtime),
      interface(runtime.Engine(), loop.Renders(), {loop.Sprites(), loop.Texts()}) {
    loop.SetClearColor({0.05f, 0.05f, 0.09f, 1});
    // The first frame shows the launch picture: drawn here, before the workers take the cores for
    // the rest, which they draw while the launch shows, so the screens' first frames only upload.
    LaunchScene::RegisterSprites(loop.Sprites());
    // This draws every sprite registered so far, which is why the other two scenes register theirs
    // only afterwards.
    loop.Sprites().PrepareAll();
    MetaScene::RegisterSprites(loop.Sprites());
    GameScene::RegisterSprites(loop.Sprites());
    loop.Sprites().PrepareAllAsync(artWorkers);

    const auto files = std::make_shared<services::FileAssets>(assets);
    auto levels = std::make_shared<puzzle::LevelsData>(level::LoadLevelsData(assets / "levels.json"));
    auto signals = std::make_shared<views::Signals>();
    runtime.Project().BindInstance(signals);
    runtime.Project().BindInstance(
        std::make_shared<localization::Localization>(files, localization::SystemLocales()));
    runtime.Project().BindInstance(std::move(sounds));
    auto comfort = std::make_shared<data::ComfortSettings>();
    runtime.Project().BindInstance(comfort);
    // The views read reduced motion from the signals, the layer they live in.
    reducedMotionFollower =
        comfort->ReducedMotion().Subscribe([signals](const bool& on) { signals->SetReducedMotion(on); });
    boards = std::make_shared<screens::BoardChoice>(*levels, palette);
    runtime.Project().BindInstance(boards);
    runtime.Project().BindInstance(calendar);
    const views::Flow flow = views::UiFlow::Load(*files, "ui/flow");

    // A list that cannot be read stops the launch at its start, on the launch screen, as a list that
    // cannot work does.
    screens::LaunchScreen::Settings launchSettings;
    std::optional<std::string> launchSettingsError;
    try {
        launchSettings = screens::LoadLaunchSettings(*files, "launch");
    } catch (const screens::LaunchSettingsError& error) {
        // Only this error is caught and carried to the launch screen. A flow that cannot be read,
        // loaded above, throws out of the constructor.
        launchSettingsError = error.what();
    }

    engine::SceneManager& scenes = runtime.Engine().Scenes();
    // The builders capture `this`, and the next one also the host by reference, so the session
    // must stay in place and the host must outlive it.
    scenes.Register(LaunchScene::Name, [this, launchSettings, launchSettingsError](engine::Scene& scene) {
        // Replaces the default status from the header, so a reference taken from Launch() earlier
        // does not follow this launch.
        launch = LaunchScene::Build(scene, launchSettings, launchSettingsError, loop.Input());
        scene.CreateObject("Text Preparer").AddComponent<screens::LaunchTextPreparer>(loop.Texts());
    });
    scenes.Register(MetaScene::Name, [this, signals, flow, &host](engine::Scene& scene) {
        MetaScene::Build(scene, runtime.Engine(), *signals, flow, host.Audio());
    });
    scenes.Register(GameScene::Name, [this, addToScene, signals, levels](engine::Scene& scene) {
        GameScene::Build(scene, runtime.Engine(), palette, levels, *signals);
        scene.CreateObject("Sounds").AddComponent<level::LevelSounds>();
        if (addToScene) {
            addToScene(scene);
        }
    });
    scenes.LoadSceneAsync(LaunchScene::Name);
}

GameSession::~GameSession() = default;

level::LevelManager* GameSession::Level() {
    engine::Scene* scene = runtime.Engine().Scenes().GetSceneByName(GameScene::Name);
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* root : scene->RootObjects()) {
        // Only root objects are searched. GameScene::Build puts the controller on the root
        // "Level"; moved to a child, it would no longer be found.
        if (auto* manager = root->GetComponent<level::LevelManager>()) {
            return manager;
        }
    }
    return nullptr;
}

data::UserData* GameSession::UserData() {
    return runtime.Project().TryResolve<data::UserData>();
}

}  // namespace brindlemoor::app
