#pragma once

#include <functional>
#include <vector>

#include "platform/core/AsyncScope.h"
#include "platform/engine/ComponentDoor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Object.h"

namespace brindlemoor::engine {

class GameObject;
class Transform;

// The base of everything attached to a scene object. The engine calls the hooks in this order:
// Awake once, when the object is first active in a loaded scene (right away for AddComponent);
// OnEnable each time the component becomes enabled and active; Start once, at the start phase of
// the frame, before its first Update; Update, LateUpdate and PostLateUpdate every frame while
// enabled and active; OnDisable when that ends; OnDestroy once, at the end of the frame in which it was
// destroyed. The owner is set after construction, so constructors must not touch GameObject(): use Awake.
class Component : public Object {
public:
    ~Component() override;

    engine::GameObject& GameObject() const;
    engine::Transform& Transform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an active object of a loaded scene, and OnEnable has run.
    bool IsActiveAndEnabled() const { return enabledState; }

    engine::Handle<Component> Handle() const { return engine::Handle<Component>(*this); }

    // Marks the component destroyed at once; OnDisable and OnDestroy run at the end of the frame.
    void Destroy();

    // Runs at the end of the frame of destruction, after OnDestroy (also for a component that
    // never woke).
    void AddOnDestroy(std::function<void()> callback);

    // The component's asynchronous work (tasks, tweens, subscriptions, timers started through it).
    // It ends in the sweep that destroys the component, before OnDisable and OnDestroy, while
    // every member is still alive.
    core::AsyncScope& Scope() { return scope; }

    // Hands `work` to the main thread from any thread while this component exists (a thread it
    // stops before it goes): it runs at the queue step of a later frame, only if the component is
    // still alive then. False when the engine is gone. A callback that may come after the
    // component's memory went keeps a MainThreadDoor() instead.
    bool PostToMainThread(std::function<void()> work) const;
    // The same as a value any thread may keep. From Awake on, like GameObject().
    ComponentDoor MainThreadDoor() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // After every LateUpdate and late-update hook of the frame: where what follows another object
    // (through the camera, say) reads where that object and the camera ended up.
    virtual void PostLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

protected:
    Component() = default;

private:
    friend class World;
    friend class GameObject;

    engine::GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledState = false;  // OnEnable ran and OnDisable has not since
    bool held = false;          // created while awakening is held back
    std::vector<std::function<void()>> onDestroy;
    core::AsyncScope scope;
};

}  // namespace brindlemoor::engine

// The lookups' templates are defined with GameObject; a file that knows only Component can call them.
#include "platform/engine/GameObject.h"
