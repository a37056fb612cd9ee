#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace brindlemoor::engine {

class Engine;
class Scene;
class World;

// A named object of a scene: a transform, an active flag and the components attached to it. The
// engine owns it; refer to it across frames through Handle(). Created by Scene::CreateObject,
// Engine::CreateObject, AddChild or a template.
class GameObject : public Object {
public:
    GameObject(World& world, engine::Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Activating runs Awake and OnEnable of the components that become active; deactivating runs
    // OnDisable, over the whole subtree.
    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;

    engine::Transform& Transform() { return transform; }
    const engine::Transform& Transform() const { return transform; }
    engine::Scene& Scene() const { return *scene; }
    engine::Engine& Engine() const;
    engine::Handle<GameObject> Handle() const { return engine::Handle<GameObject>(*this); }

    // Awake and OnEnable run before this returns when the object is active in a loaded scene.
    // With an injection layer, the component is injected first; a binding it lacks throws (see
    // World::Injector) and nothing is added.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // Lookups skip components that are destroyed or marked for destruction. The searches of
    // children and parents start at this object and, unless told otherwise, skip inactive objects.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The live components, in the order they were added.
    std::vector<Component*> Components() const;

    // A new object parented to this one, in the same scene.
    GameObject& AddChild(std::string childName);

    // Marks this object, its children and all their components destroyed at once; OnDisable and
    // OnDestroy run at the end of the frame.
    void Destroy();

private:
    friend class World;
    friend class Component;
    friend class engine::Transform;

    Component& Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    World& world;
    engine::Scene* scene;
    std::string name;
    bool activeSelf = true;
    engine::Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>,
                  "AddComponent takes a type derived from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components) {
        if (!component->IsDestroyed()) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (!component->IsDestroyed()) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) {
        return;
    }
    for (T* component : GetComponents<T>()) {
        found.push_back(component);
        if (firstOnly) {
            return;
        }
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        transform.Child(i).GameObject().CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const engine::Transform* at = &transform; at != nullptr; at = at->Parent()) {
        const GameObject& object = at->GameObject();
        if (includeInactive || object.ActiveInHierarchy()) {
            if (T* found = object.GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return GameObject().GetComponent<T>();
}

}  // namespace brindlemoor::engine
