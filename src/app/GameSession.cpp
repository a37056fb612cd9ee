#include "app/GameSession.h"

#include "app/GameScene.h"
#include "data/UserData.h"
#include "data/UserDataLifecycle.h"
#include "level/LevelContent.h"
#include "level/LevelManager.h"
#include "level/LevelSounds.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/rx/ThreadPoolTimerScheduler.h"
#include "platform/services/Assets.h"
#include "platform/views/Signals.h"

namespace brindlemoor::app {

GameSession::GameSession(host::Host& host, const std::filesystem::path& assets,
                         std::shared_ptr<audio::SamplePlayer> sounds,
                         std::function<void(engine::Scene&)> addToScene)
    : palette(level::LoadPalette(assets / "palette.json")),
      runtime(rx::ThreadPoolTimerScheduler::Shared()),
      loop(host, runtime),
      interface(runtime.Engine(), loop.Renders(), {loop.Sprites(), loop.Texts()}) {
    loop.SetClearColor({0.05f, 0.05f, 0.09f, 1});
    GameScene::RegisterSprites(loop.Sprites());
    // Drawn on workers while the scene loads, so the first frames only upload them.
    loop.Sprites().PrepareAllAsync(core::ThreadPool::Shared());
    runtime.Project().BindInstance(std::make_shared<data::UserData>(runtime.Timers()));
    runtime.Project().BindInstance(
        std::make_shared<puzzle::LevelsData>(level::LoadLevelsData(assets / "levels.json")));
    auto signals = std::make_shared<views::Signals>();
    runtime.Project().BindInstance(signals);
    runtime.Project().BindInstance(std::make_shared<localization::Localization>(
        std::make_shared<services::FileAssets>(assets), localization::SystemLocales()));
    runtime.Project().BindInstance(std::move(sounds));
    runtime.Engine().Scenes().Register(GameScene::Name, [this, addToScene, signals](engine::Scene& scene) {
        GameScene::Build(scene, palette, loop.Input(), *signals);
        scene.CreateObject("Save").AddComponent<data::UserDataLifecycle>();
        scene.CreateObject("Sounds").AddComponent<level::LevelSounds>();
        if (addToScene) {
            addToScene(scene);
        }
    });
    runtime.Engine().Scenes().LoadSceneAsync(GameScene::Name);
}

GameSession::~GameSession() = default;

level::LevelManager* GameSession::Level() {
    engine::Scene* scene = runtime.Engine().Scenes().GetSceneByName(GameScene::Name);
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* root : scene->RootObjects()) {
        if (auto* manager = root->GetComponent<level::LevelManager>()) {
            return manager;
        }
    }
    return nullptr;
}

}  // namespace brindlemoor::app
