#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/core/MainThreadDoor.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace brindlemoor::engine {

// Removes an update or late-update hook.
struct HookId {
    std::uint64_t value = 0;
};

// The frame loop. A host calls RunFrame once per frame with the time that passed; one call runs:
//  1. time: frame counter + 1, unscaled delta = the argument, scaled delta = it x time scale;
//  2. the main-thread queue (work other threads posted before this point);
//  3. the loading step of scenes (builds, activations, unloads);
//  4. Start of every enabled component that has not started (also those created in this phase);
//  5. Update of every enabled, started component on an active object;
//  6. the update hooks, in the order they were added;
//  7. LateUpdate of components, then the late-update hooks;
//  8. PostLateUpdate of components;
//  9. the sweep: OnDisable and OnDestroy of what was destroyed this frame, then its memory.
// Components created in phases 5 to 9 start at phase 4 of the next frame, before their first
// Update. Main thread only, apart from posting through MainThread(), a door other threads may keep.
class Engine {
public:
    using FrameHook = std::function<void(const core::FrameTime&)>;

    Engine();
    // Closes the main-thread door (posts are refused from here on, pending work is dropped), then
    // destroys every object, running OnDisable and OnDestroy.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Throws std::invalid_argument for a negative time; std::logic_error when called from a frame.
    void RunFrame(double unscaledDeltaSeconds);

    const core::FrameTime& Time() const { return time; }
    double TimeScale() const { return timeScale; }
    // Applies from the next frame. 0 stops game time; unscaled time goes on. Negative throws.
    void SetTimeScale(double scale);
    // Stored for the host, which paces its frames; -1 (or anything below 1) means the platform's rate.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

    // The door other threads post through; work runs at step 2 of a later frame. Keep the copy as
    // long as needed: once the engine is gone it refuses posts instead of dangling.
    core::MainThreadDoor MainThread() const { return core::MainThreadDoor(mainThread); }
    // For a host that sleeps between frames: called on the posting thread after each post (see
    // core::MainThreadQueue::SetWakeUp).
    void SetMainThreadWakeUp(std::function<void()> wakeUp) { mainThread->SetWakeUp(std::move(wakeUp)); }
    bool HasMainThreadWork() const { return !mainThread->Empty(); }

    // Called by the host when the application goes to the background and back; components that
    // are enabled hear it at once through OnApplicationPause. Repeating the same state does nothing.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return applicationPaused; }

    // Run every frame after the components' Update (or LateUpdate), in the order added; a hook
    // added during a frame first runs in the next. A hook that throws is logged.
    HookId AddUpdateHook(FrameHook hook);
    HookId AddLateUpdateHook(FrameHook hook);
    // Safe from inside a hook; a removed hook does not run again, even later in the same frame.
    void RemoveHook(HookId id);

    SceneManager& Scenes() { return *scenes; }
    TemplateRegistry& Templates() { return templates; }
    // The object store, for layers that build on the engine (to hold back Awake, for one).
    engine::World& World() { return *world; }

    // A new object under `parent` (in its scene), or a root of the active scene. Without an active
    // scene these throw std::logic_error.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& from, Transform* parent = nullptr);
    template <class T>
    T& Instantiate(const Template& from, Transform* parent = nullptr) {
        return TargetScene(parent).Instantiate<T>(from, parent);
    }

    // The first enabled camera flagged main on an active object of a loaded scene, or nullptr.
    Camera* MainCamera() const;

    // The components of type T on active objects of loaded scenes, in the order they were added.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    template <class T>
    T* FindObjectOfType() const;

    // Destroys every object now, with their OnDisable and OnDestroy. Not from inside a frame.
    void DestroyAllObjects();

private:
    struct Hook {
        HookId id;
        FrameHook run;
        bool removed = false;
    };

    Scene& TargetScene(Transform* parent);
    void RunHooks(std::vector<Hook>& hooks);
    static bool IsFindable(const Component& component);

    core::FrameTime time;
    double timeScale = 1;
    int targetFrameRate = -1;
    bool applicationPaused = false;
    bool inFrame = false;
    std::shared_ptr<core::MainThreadQueue> mainThread = std::make_shared<core::MainThreadQueue>();
    std::vector<Hook> updateHooks;
    std::vector<Hook> lateUpdateHooks;
    std::uint64_t nextHookId = 1;
    TemplateRegistry templates;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<SceneManager> scenes;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* component : world->Components()) {
        if (IsFindable(*component)) {
            if (auto* typed = dynamic_cast<T*>(component)) {
                found.push_back(typed);
            }
        }
    }
    return found;
}

template <class T>
T* Engine::FindObjectOfType() const {
    for (Component* component : world->Components()) {
        if (IsFindable(*component)) {
            if (auto* typed = dynamic_cast<T*>(component)) {
                return typed;
            }
        }
    }
    return nullptr;
}

}  // namespace brindlemoor::engine
