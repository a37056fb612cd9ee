#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::engine {

class Engine;
class Scene;
class Template;
class Transform;

// The engine's store of objects and the lifecycle that drives their components. Game code goes
// through GameObject, Scene and Engine; this class is what those call.
class World {
public:
    // The injection layer's part in the store: fills the fields of `component` as a member of
    // `scene`. It runs when a component is added to an object, before it joins the object and
    // wakes (throwing refuses the component), and for each component of a tree before the tree
    // moves into another scene (throwing stops the move), so nothing keeps what its old scene's
    // container handed out.
    using Injector = std::function<void(Component& component, Scene& scene)>;

    explicit World(engine::Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Engine& Engine() const { return engine; }

    GameObject& CreateObject(Scene& scene, std::string name, Transform* parent);
    GameObject& Instantiate(Scene& scene, const Template& from, Transform* parent);

    // While a hold is in place, components added anywhere wait for Awake and OnEnable until the
    // last hold ends; then they wake in the order they were added. Lets a tree be built (and filled)
    // before any of it runs.
    void BeginAwakeHold();
    void EndAwakeHold();

    // Brings the hooks of a subtree in line with its active flags and its scene.
    void Refresh(GameObject& root);
    void RefreshScene(Scene& scene);
    void OnAttached(Component& component);
    // Moves an object under a new parent (or to the roots of its scene), taking its subtree into
    // the parent's scene.
    void Reparent(GameObject& object, Transform* newParent);
    void MoveToScene(GameObject& root, Scene& scene);
    void OnComponentEnabledChanged(Component& component);

    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);

    void SetInjector(Injector value) { injector = std::move(value); }
    void Inject(Component& component, Scene& scene);

    // The phases of a frame.
    void StartPhase();
    void UpdatePhase();
    void LateUpdatePhase();
    void PostLateUpdatePhase();
    void Sweep();  // OnDisable and OnDestroy of everything destroyed, then its memory

    void ForwardApplicationPause(bool paused);
    void DestroyAll();

    // Every live component in the order it was added.
    const std::vector<Component*>& Components() const { return components; }

private:
    void FreeDoomed();
    void InjectSubtree(GameObject& root, Scene& scene);
    bool ShouldBeAwake(const Component& component) const;
    void RefreshComponent(Component& component);
    template <class Hook>
    void Call(Component& component, const char* hookName, Hook&& hook);

    engine::Engine& engine;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;
    std::vector<Component*> doomedComponents;
    std::vector<GameObject*> doomedObjects;
    std::vector<Component*> heldComponents;
    int holdDepth = 0;
    Injector injector;
};

// Holds back Awake for its lifetime; see World::BeginAwakeHold.
class AwakeHold {
public:
    explicit AwakeHold(World& world) : held(world) { held.BeginAwakeHold(); }
    ~AwakeHold() { held.EndAwakeHold(); }
    AwakeHold(const AwakeHold&) = delete;
    AwakeHold& operator=(const AwakeHold&) = delete;

private:
    World& held;
};

}  // namespace brindlemoor::engine
