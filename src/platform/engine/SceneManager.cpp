#include "platform/engine/SceneManager.h"

#include <stdexcept>

#include "platform/core/ExceptionMessage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace brindlemoor::engine {

SceneOperation::SceneOperation(std::string name, bool load) : sceneName(std::move(name)), isLoad(load) {}

SceneManager::SceneManager(World& ownerWorld) : world(ownerWorld) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
    if (!builder) {
        throw std::invalid_argument("Scene '" + name + "' has no builder");
    }
    if (!builders.emplace(name, std::move(builder)).second) {
        throw std::invalid_argument("A scene named '" + name + "' is already registered");
    }
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders.find(name) != builders.end();
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        throw std::invalid_argument("No scene registered under the name '" + std::string(name) + "'");
    }
    auto operation = std::make_shared<SceneOperation>(std::string(name), true);
    operation->mode = mode;
    requests.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (&scene == survivorScene) {
        throw std::invalid_argument("The scene of surviving objects cannot be unloaded");
    }
    if (!scene.IsLoaded()) {
        throw std::invalid_argument("Scene '" + scene.Name() + "' is not loaded");
    }
    auto operation = std::make_shared<SceneOperation>(scene.Name(), false);
    for (const auto& owned : scenes) {
        if (owned.get() == &scene) {
            operation->scene = owned;
        }
    }
    requests.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        throw std::invalid_argument("Scene '" + std::string(name) + "' is not loaded");
    }
    return UnloadSceneAsync(*scene);
}

Scene& SceneManager::CreateScene(std::string name) {
    Scene& scene = *AddScene(std::move(name), Scene::State::Loading);
    if (activeScene == nullptr) {
        activeScene = &scene;
    }
    // Set up like a loaded scene, so it has its container too; it is empty, so nothing can fail.
    if (setUpHook) {
        setUpHook(scene);
    }
    scene.state = Scene::State::Loaded;
    return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || &scene == survivorScene) {
        return false;
    }
    activeScene = &scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (Scene* scene : LoadedScenes()) {
        if (scene->Name() == name) {
            return scene;
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes) {
        if (scene->IsLoaded() && scene.get() != survivorScene) {
            loaded.push_back(scene.get());
        }
    }
    return loaded;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    world.MoveToScene(object.Transform().Root().GameObject(), SurvivorScene());
}

Scene& SceneManager::SurvivorScene() {
    if (survivorScene == nullptr) {
        survivorScene = AddScene("DontDestroyOnLoad", Scene::State::Loaded).get();
    }
    return *survivorScene;
}

void SceneManager::Step() {
    // Every new load is built at once, so each reaches 0.9 even while an earlier one is held back;
    // completion keeps the order of the requests. Requests made meanwhile wait for the next step.
    const size_t count = requests.size();
    for (size_t i = 0; i < count; ++i) {
        SceneOperation& operation = *requests[i];
        if (operation.done) {
            continue;
        }
        if (operation.cancelRequested) {
            FinishCancelled(operation);
        } else if (operation.isLoad && !operation.built) {
            Build(operation);
        }
    }
    while (!requests.empty()) {
        std::shared_ptr<SceneOperation> front = requests.front();
        if (!TryComplete(*front)) {
            break;
        }
        requests.erase(requests.begin());
    }
}

void SceneManager::Build(SceneOperation& operation) {
    std::shared_ptr<Scene> scene = AddScene(operation.sceneName, Scene::State::Loading);
    operation.scene = scene;
    operation.built = true;
    try {
        builders.find(operation.sceneName)->second(*scene);
        operation.progress = 0.9f;
    } catch (...) {
        Fail(operation, core::CurrentExceptionMessage());
    }
}

bool SceneManager::TryComplete(SceneOperation& operation) {
    if (operation.done) {
        return true;
    }
    Scene* scene = operation.Scene();
    if (operation.isLoad) {
        if (!operation.built || !operation.allowActivation) {
            return false;
        }
        Activate(operation, *scene);
        return true;
    }
    if (scene != nullptr) {
        Close(*scene);
    }
    operation.progress = 1;
    operation.done = true;
    return true;
}

void SceneManager::Activate(SceneOperation& operation, Scene& scene) {
    // The set-up runs while the scene still counts as loading, so nothing in it wakes before it
    // has been filled in, and before anything is closed, so a failed load leaves the scenes that
    // were loaded as they were. Meanwhile it is the active scene of a load that will become so.
    Scene* previousActive = activeScene;
    if (operation.mode == LoadSceneMode::Replace || activeScene == nullptr) {
        activeScene = &scene;
    }
    if (setUpHook) {
        try {
            setUpHook(scene);
        } catch (...) {
            const bool previousStays = previousActive != nullptr && previousActive->IsLoaded();
            activeScene = previousStays ? previousActive : FirstLoadedScene();
            Fail(operation, core::CurrentExceptionMessage());
            return;
        }
    }
    if (operation.mode == LoadSceneMode::Replace) {
        for (Scene* other : LoadedScenes()) {
            Close(*other);
        }
    }
    scene.state = Scene::State::Loaded;
    world.RefreshScene(scene);
    operation.progress = 1;
    operation.done = true;
}

void SceneManager::Fail(SceneOperation& operation, std::string_view error) {
    log::Error("Scene '" + operation.sceneName + "' failed to load: " + std::string(error),
               operation.sceneName);
    if (Scene* scene = operation.Scene()) {
        Close(*scene);
    }
    operation.scene.reset();
    operation.failed = true;
    operation.error = std::string(error);
    operation.done = true;
}

void SceneManager::FinishCancelled(SceneOperation& operation) {
    if (operation.isLoad) {
        if (Scene* scene = operation.Scene()) {
            Close(*scene);
        }
        operation.scene.reset();
    }
    operation.cancelled = true;
    operation.done = true;
}

void SceneManager::Close(Scene& scene) {
    if (scene.state == Scene::State::Unloading) {
        return;
    }
    scene.state = Scene::State::Unloading;
    const std::vector<GameObject*> roots = scene.roots;
    for (GameObject* root : roots) {
        world.MarkDestroyed(*root);
    }
    if (activeScene == &scene) {
        activeScene = FirstLoadedScene();
    }
}

void SceneManager::FreeClosedScenes() {
    for (size_t i = 0; i < scenes.size();) {
        Scene& scene = *scenes[i];
        if (scene.state != Scene::State::Unloading || !scene.roots.empty()) {
            ++i;
            continue;
        }
        if (closedHook) {
            try {
                closedHook(scene);
            } catch (...) {
                log::Error("Closing scene '" + scene.Name() + "' failed: " + core::CurrentExceptionMessage(),
                           scene.Name());
            }
        }
        scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::shared_ptr<Scene> SceneManager::AddScene(std::string name, Scene::State state) {
    scenes.push_back(std::make_shared<Scene>(world, std::move(name), nextSceneId++));
    scenes.back()->state = state;
    return scenes.back();
}

Scene* SceneManager::FirstLoadedScene() const {
    const std::vector<Scene*> loaded = LoadedScenes();
    return loaded.empty() ? nullptr : loaded.front();
}

}  // namespace brindlemoor::engine
