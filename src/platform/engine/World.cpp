#include "platform/engine/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/ExceptionMessage.h"
#include "platform/core/ResumeHold.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeName.h"
#include "platform/log/Log.h"

namespace brindlemoor::engine {
namespace {

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end()) {
        list.erase(at);
    }
}

void SetSceneOfSubtree(GameObject& root, Scene& scene, auto& setScene) {
    setScene(root, scene);
    for (int i = 0; i < root.Transform().ChildCount(); ++i) {
        SetSceneOfSubtree(root.Transform().Child(i).GameObject(), scene, setScene);
    }
}

}  // namespace

World::World(engine::Engine& ownerEngine) : engine(ownerEngine) {}

World::~World() {
    DestroyAll();
}

GameObject& World::CreateObject(Scene& scene, std::string name, Transform* parent) {
    Scene& target = parent == nullptr ? scene : parent->GameObject().Scene();
    if (target.CurrentState() == Scene::State::Unloading) {
        throw std::logic_error("Cannot create '" + name + "' in the unloading scene '" + target.Name() + "'");
    }
    if (parent != nullptr && parent->GameObject().IsDestroyed()) {
        throw std::logic_error("Cannot create '" + name + "' under the destroyed object '" +
                               parent->GameObject().Name() + "'");
    }
    objects.push_back(std::make_unique<GameObject>(*this, target, std::move(name)));
    GameObject& created = *objects.back();
    if (parent == nullptr) {
        target.roots.push_back(&created);
    } else {
        created.transform.parent = parent;
        parent->children.push_back(&created.transform);
    }
    return created;
}

GameObject& World::Instantiate(Scene& scene, const Template& from, Transform* parent) {
    AwakeHold hold(*this);
    GameObject& root = CreateObject(scene, from.Name(), parent);
    try {
        from.Build(root);
    } catch (...) {
        MarkDestroyed(root);
        throw;
    }
    return root;
}

void World::BeginAwakeHold() {
    ++holdDepth;
}

void World::EndAwakeHold() {
    if (--holdDepth > 0) {
        return;
    }
    std::vector<Component*> released;
    released.swap(heldComponents);
    for (Component* component : released) {
        component->held = false;
    }
    for (Component* component : released) {
        RefreshComponent(*component);
    }
}

bool World::ShouldBeAwake(const Component& component) const {
    const GameObject& object = *component.owner;
    return !component.IsDestroyed() && !component.held && object.Scene().IsLoaded() &&
           object.ActiveInHierarchy();
}

template <class Hook>
void World::Call(Component& component, const char* hookName, Hook&& hook) {
    // A failing component must not stop the others: its error is logged against its object.
    try {
        hook();
    } catch (...) {
        log::Error(std::string(hookName) + " of " + TypeName(typeid(component)) +
                       " failed: " + core::CurrentExceptionMessage(),
                   component.owner->Name());
    }
}

void World::RefreshComponent(Component& component) {
    if (component.IsDestroyed() || component.held) {
        return;
    }
    if (!component.awoken) {
        if (!ShouldBeAwake(component)) {
            return;
        }
        component.awoken = true;
        Call(component, "Awake", [&] { component.Awake(); });
    }
    const bool wanted = component.enabled && ShouldBeAwake(component);
    if (wanted && !component.enabledState) {
        component.enabledState = true;
        Call(component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!wanted && component.enabledState && !component.IsDestroyed()) {
        component.enabledState = false;
        Call(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::Refresh(GameObject& root) {
    if (root.IsDestroyed()) {
        return;
    }
    // Hooks may add components or move children, so both lists are walked with care: by index,
    // and over a copy.
    for (size_t i = 0; i < root.components.size(); ++i) {
        RefreshComponent(*root.components[i]);
    }
    const std::vector<Transform*> children = root.transform.children;
    for (Transform* child : children) {
        if (child->parent == &root.transform) {
            Refresh(child->GameObject());
        }
    }
}

void World::RefreshScene(Scene& scene) {
    const std::vector<GameObject*> roots = scene.roots;
    for (GameObject* root : roots) {
        Refresh(*root);
    }
}

void World::OnAttached(Component& component) {
    components.push_back(&component);
    if (holdDepth > 0) {
        component.held = true;
        heldComponents.push_back(&component);
        return;
    }
    RefreshComponent(component);
}

void World::OnComponentEnabledChanged(Component& component) {
    RefreshComponent(component);
}

void World::Inject(Component& component, Scene& scene) {
    if (injector) {
        injector(component, scene);
    }
}

void World::InjectSubtree(GameObject& root, Scene& scene) {
    for (Component* component : root.Components()) {
        Inject(*component, scene);
    }
    for (int i = 0; i < root.Transform().ChildCount(); ++i) {
        InjectSubtree(root.Transform().Child(i).GameObject(), scene);
    }
}

void World::Reparent(GameObject& object, Transform* newParent) {
    if (newParent != nullptr && &newParent->GameObject().Scene() != object.scene) {
        InjectSubtree(object, newParent->GameObject().Scene());
    }
    Transform& transform = object.transform;
    if (transform.parent != nullptr) {
        EraseOne(transform.parent->children, &transform);
    } else {
        EraseOne(object.scene->roots, &object);
    }
    transform.parent = newParent;
    if (newParent == nullptr) {
        object.scene->roots.push_back(&object);
    } else {
        newParent->children.push_back(&transform);
        auto setScene = [](GameObject& at, Scene& scene) { at.scene = &scene; };
        SetSceneOfSubtree(object, newParent->GameObject().Scene(), setScene);
    }
    Refresh(object);
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    if (root.scene != &scene) {
        InjectSubtree(root, scene);
    }
    if (root.transform.parent != nullptr) {
        Reparent(root, nullptr);
    }
    if (root.scene == &scene) {
        return;
    }
    EraseOne(root.scene->roots, &root);
    auto setScene = [](GameObject& at, Scene& target) { at.scene = &target; };
    SetSceneOfSubtree(root, scene, setScene);
    scene.roots.push_back(&root);
    Refresh(root);
}

void World::MarkDestroyed(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    object.MarkDestroyed();
    object.transform.MarkDestroyed();
    doomedObjects.push_back(&object);
    for (const auto& component : object.components) {
        MarkDestroyed(*component);
    }
    for (Transform* child : object.transform.children) {
        MarkDestroyed(child->GameObject());
    }
}

void World::MarkDestroyed(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    component.MarkDestroyed();
    doomedComponents.push_back(&component);
}

void World::StartPhase() {
    // By index and to the end: components created by a Start start in this same phase.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.IsDestroyed() && component.enabledState && !component.started) {
            component.started = true;
            Call(component, "Start", [&] { component.Start(); });
        }
    }
}

void World::UpdatePhase() {
    // Components added during the phase are not updated until they have started, next frame.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *components[i];
        if (!component.IsDestroyed() && component.enabledState && component.started) {
            Call(component, "Update", [&] { component.Update(); });
        }
    }
}

void World::LateUpdatePhase() {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *components[i];
        if (!component.IsDestroyed() && component.enabledState && component.started) {
            Call(component, "LateUpdate", [&] { component.LateUpdate(); });
        }
    }
}

void World::PostLateUpdatePhase() {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *components[i];
        if (!component.IsDestroyed() && component.enabledState && component.started) {
            Call(component, "PostLateUpdate", [&] { component.PostLateUpdate(); });
        }
    }
}

void World::ForwardApplicationPause(bool paused) {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *components[i];
        if (!component.IsDestroyed() && component.enabledState) {
            Call(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
        }
    }
}

void World::Sweep() {
    // Hooks run first for everything, memory goes last, so a hook may still look at any object
    // destroyed with it. Careful: hooks may destroy more, which joins the end of the list.
    size_t framesEnded = 0;
    for (size_t i = 0; i < doomedComponents.size(); ++i) {
        // Every doomed component's tasks die before any doomed tween or subscription ends, so ending
        // one component's work cannot resume another doomed component's task. What the kills resume
        // is held back and reaches only the tasks still alive afterwards.
        while (framesEnded < doomedComponents.size()) {  // again if what was held dooms more
            core::ResumeHold hold;
            for (; framesEnded < doomedComponents.size(); ++framesEnded) {
                doomedComponents[framesEnded]->scope.EndFrames();
            }
        }
        Component& component = *doomedComponents[i];
        component.scope.End();  // its work stops before its hooks run and its memory goes
        if (component.enabledState) {
            component.enabledState = false;
            Call(component, "OnDisable", [&] { component.OnDisable(); });
        }
        if (component.awoken) {
            Call(component, "OnDestroy", [&] { component.OnDestroy(); });
        }
        std::vector<std::function<void()>> callbacks;
        callbacks.swap(component.onDestroy);
        for (auto& callback : callbacks) {
            Call(component, "A destroy callback", callback);
        }
    }
    if (doomedComponents.empty() && doomedObjects.empty()) {
        return;
    }
    FreeDoomed();
    // What a destructor destroyed meanwhile is swept now, hooks first, in another round.
    Sweep();
}

void World::FreeDoomed() {
    // Everything doomed leaves every list before any memory goes, so a destructor that destroys
    // another object finds the world in order; what it destroys joins fresh doomed lists.
    std::vector<Component*> sweptComponents;
    sweptComponents.swap(doomedComponents);
    std::vector<GameObject*> sweptObjects;
    sweptObjects.swap(doomedObjects);
    auto destroyed = [](const Object* object) { return object->IsDestroyed(); };
    std::erase_if(components, destroyed);
    std::erase_if(heldComponents, destroyed);

    std::vector<std::unique_ptr<Component>> freedComponents;
    for (Component* component : sweptComponents) {
        GameObject& owner = *component->owner;
        if (owner.IsDestroyed()) {
            continue;  // goes with its object
        }
        auto owned = std::find_if(owner.components.begin(), owner.components.end(),
                                  [&](const auto& candidate) { return candidate.get() == component; });
        freedComponents.push_back(std::move(*owned));
        owner.components.erase(owned);
    }
    for (GameObject* object : sweptObjects) {
        Transform* parent = object->transform.parent;
        if (parent == nullptr) {
            EraseOne(object->scene->roots, object);
        } else if (!parent->GameObject().IsDestroyed()) {
            EraseOne(parent->children, &object->transform);
        }
    }
    auto live = std::stable_partition(objects.begin(), objects.end(),
                                      [](const auto& object) { return !object->IsDestroyed(); });
    std::vector<std::unique_ptr<GameObject>> freedObjects(std::make_move_iterator(live),
                                                          std::make_move_iterator(objects.end()));
    objects.erase(live, objects.end());
    // The destructors run here, as the two lists go.
}

void World::DestroyAll() {
    // Destroy hooks may create objects; a few rounds settle it, and what is left goes without hooks.
    for (int round = 0; round < 8 && !objects.empty(); ++round) {
        for (const auto& object : objects) {
            if (object->transform.parent == nullptr) {
                MarkDestroyed(*object);
            }
        }
        Sweep();
    }
    for (const auto& object : objects) {
        if (object->transform.parent == nullptr) {
            EraseOne(object->scene->roots, object.get());
        }
    }
    components.clear();
    heldComponents.clear();
    doomedComponents.clear();
    doomedObjects.clear();
    objects.clear();
}

}  // namespace brindlemoor::engine
