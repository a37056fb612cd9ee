#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Scene.h"

namespace brindlemoor::engine {

class GameObject;
class World;

enum class LoadSceneMode {
    Replace,   // the new scene replaces every loaded scene when it is activated
    Additive,  // the new scene joins the loaded scenes
};

// The progress of one asynchronous load or unload, shared between the manager and the caller.
// A load builds its scene at the first loading step after the request (progress 0.9), then waits
// until activation is allowed and every earlier request is done, and activates (progress 1).
class SceneOperation {
public:
    SceneOperation(std::string sceneName, bool isLoad);

    const std::string& SceneName() const { return sceneName; }
    // The scene being loaded (from its build on) or unloaded, while it exists; nullptr before the
    // build, after a failed or cancelled load, and once the scene is gone.
    engine::Scene* Scene() const { return scene.lock().get(); }
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    // A failed operation is done; its error was logged.
    bool Failed() const { return failed; }
    // Why it failed, as the log line says it; empty unless it failed.
    const std::string& Error() const { return error; }
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool allow) { allowActivation = allow; }

    // Drops a request that is not done, at the next loading step: a load's scene is removed
    // without anything in it having run, an unload leaves its scene loaded. The operation is then
    // done and cancelled, and the requests behind it go on. Does nothing once done.
    void Cancel() { cancelRequested = !done; }
    bool IsCancelled() const { return cancelled; }

private:
    friend class SceneManager;

    std::string sceneName;
    bool isLoad;
    LoadSceneMode mode = LoadSceneMode::Replace;
    float progress = 0;
    bool built = false;
    bool done = false;
    bool failed = false;
    std::string error;
    bool cancelRequested = false;
    bool cancelled = false;
    bool allowActivation = true;
    std::weak_ptr<engine::Scene> scene;  // the manager owns it
};

// The named scenes of the game and the ones loaded now. Loads and unloads advance at the loading
// step of each frame, in the order they were requested. Objects handed to DontDestroyOnLoad live
// in a scene of their own that is never unloaded and not counted among the loaded scenes.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using SceneHook = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    // Throws std::invalid_argument when the name is taken.
    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Throws std::invalid_argument naming the scene when none is registered under that name.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Replace);
    // Throws std::invalid_argument when the scene is not loaded or is the survivors' scene.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

    // An empty scene, set up and loaded at once (for tests and objects made in code).
    Scene& CreateScene(std::string name);

    Scene* ActiveScene() const { return activeScene; }
    // Only a loaded scene can be active; returns false otherwise.
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;  // the first loaded scene of that name
    std::vector<Scene*> LoadedScenes() const;
    int SceneCount() const { return static_cast<int>(LoadedScenes().size()); }
    // Loads or unloads requested and not done yet (a held-back load among them).
    bool HasPendingRequests() const { return !requests.empty(); }

    // Moves the root of the object's hierarchy into the survivors' scene.
    void DontDestroyOnLoad(GameObject& object);
    Scene& SurvivorScene();

    // The injection layer's hooks: set-up runs when a scene is activated, before its components
    // wake and before a replacing load closes the scenes it replaces; closed runs when an unloaded
    // scene and its objects are gone. A set-up hook that throws fails the load: the error is
    // logged, the new scene removed, and the scenes loaded before stay as they were.
    void SetSceneSetUpHook(SceneHook hook) { setUpHook = std::move(hook); }
    void SetSceneClosedHook(SceneHook hook) { closedHook = std::move(hook); }

    // Called by the frame: advance the requests; free the scenes unloaded this frame.
    void Step();
    void FreeClosedScenes();

private:
    std::shared_ptr<Scene> AddScene(std::string name, Scene::State state);
    Scene* FirstLoadedScene() const;
    void Build(SceneOperation& operation);
    bool TryComplete(SceneOperation& operation);
    void Activate(SceneOperation& operation, Scene& scene);
    void Close(Scene& scene);
    void Fail(SceneOperation& operation, std::string_view error);
    void FinishCancelled(SceneOperation& operation);

    World& world;
    std::map<std::string, Builder, std::less<>> builders;
    std::vector<std::shared_ptr<Scene>> scenes;  // loading, loaded and closing, in creation order
    std::vector<std::shared_ptr<SceneOperation>> requests;
    Scene* activeScene = nullptr;
    Scene* survivorScene = nullptr;
    std::uint64_t nextSceneId = 1;
    SceneHook setUpHook;
    SceneHook closedHook;
};

}  // namespace brindlemoor::engine
