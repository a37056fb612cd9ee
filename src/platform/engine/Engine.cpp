#include "platform/engine/Engine.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/ExceptionMessage.h"
#include "platform/log/Log.h"

namespace brindlemoor::engine {

Engine::Engine()
    : world(std::make_unique<engine::World>(*this)), scenes(std::make_unique<SceneManager>(*world)) {}

Engine::~Engine() {
    // Other threads may hold the door for longer: from here on they are refused, not let in.
    mainThread->Close();
    // Objects go first, while the scenes they point at still exist.
    world->DestroyAll();
}

void Engine::RunFrame(double unscaledDeltaSeconds) {
    if (inFrame) {
        throw std::logic_error("RunFrame called from inside a frame");
    }
    if (!(unscaledDeltaSeconds >= 0) || !std::isfinite(unscaledDeltaSeconds)) {
        throw std::invalid_argument("A frame's time must be finite and not negative, got " +
                                    std::to_string(unscaledDeltaSeconds));
    }
    struct FrameScope {
        bool& flag;
        explicit FrameScope(bool& inFrameFlag) : flag(inFrameFlag) { flag = true; }
        ~FrameScope() { flag = false; }
    } scope(inFrame);

    time.frameCount += 1;
    time.timeScale = timeScale;
    time.unscaledDeltaTime = unscaledDeltaSeconds;
    time.deltaTime = unscaledDeltaSeconds * timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += unscaledDeltaSeconds;
    if (applicationPaused) {
        time.pausedTime += time.deltaTime;  // game waits hold while in the background
    }

    mainThread->Drain();
    scenes->Step();
    world->StartPhase();
    world->UpdatePhase();
    RunHooks(updateHooks);
    world->LateUpdatePhase();
    RunHooks(lateUpdateHooks);
    world->PostLateUpdatePhase();
    world->Sweep();
    scenes->FreeClosedScenes();
}

void Engine::SetTimeScale(double scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        throw std::invalid_argument("The time scale must be finite and not negative, got " +
                                    std::to_string(scale));
    }
    timeScale = scale;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused) {
        return;
    }
    applicationPaused = paused;
    world->ForwardApplicationPause(paused);
}

HookId Engine::AddUpdateHook(FrameHook hook) {
    HookId id{nextHookId++};
    updateHooks.push_back(Hook{id, std::move(hook)});
    return id;
}

HookId Engine::AddLateUpdateHook(FrameHook hook) {
    HookId id{nextHookId++};
    lateUpdateHooks.push_back(Hook{id, std::move(hook)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto* hooks : {&updateHooks, &lateUpdateHooks}) {
        for (Hook& hook : *hooks) {
            if (hook.id.value == id.value) {
                hook.removed = true;
            }
        }
    }
}

void Engine::RunHooks(std::vector<Hook>& hooks) {
    // Hooks added while running wait for the next frame; the list may grow, so each hook is
    // copied out before it runs.
    const size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks[i].removed) {
            continue;
        }
        FrameHook run = hooks[i].run;
        try {
            run(time);
        } catch (...) {
            log::Error("A frame hook failed: " + core::CurrentExceptionMessage(), "Engine");
        }
    }
    std::erase_if(hooks, [](const Hook& hook) { return hook.removed; });
}

Scene& Engine::TargetScene(Transform* parent) {
    if (parent != nullptr) {
        return parent->GameObject().Scene();
    }
    Scene* active = scenes->ActiveScene();
    if (active == nullptr) {
        throw std::logic_error("There is no active scene to create an object in");
    }
    return *active;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    return TargetScene(parent).CreateObject(std::move(name), parent);
}

GameObject& Engine::Instantiate(const Template& from, Transform* parent) {
    return TargetScene(parent).Instantiate(from, parent);
}

bool Engine::IsFindable(const Component& component) {
    const GameObject& object = component.GameObject();
    return !component.IsDestroyed() && object.Scene().IsLoaded() && object.ActiveInHierarchy();
}

Camera* Engine::MainCamera() const {
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->Enabled() && camera->IsMain()) {
            return camera;
        }
    }
    return nullptr;
}

void Engine::DestroyAllObjects() {
    if (inFrame) {
        throw std::logic_error("DestroyAllObjects called from inside a frame");
    }
    world->DestroyAll();
    scenes->FreeClosedScenes();
}

}  // namespace brindlemoor::engine
