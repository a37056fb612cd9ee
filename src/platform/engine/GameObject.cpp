#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace brindlemoor::engine {

GameObject::GameObject(World& ownerWorld, engine::Scene& ownerScene, std::string objectName)
    : world(ownerWorld), scene(&ownerScene), name(std::move(objectName)) {}

GameObject::~GameObject() = default;

engine::Engine& GameObject::Engine() const {
    return world.Engine();
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    world.Refresh(*this);
}

bool GameObject::ActiveInHierarchy() const {
    for (const engine::Transform* at = &transform; at != nullptr; at = at->Parent()) {
        if (!at->GameObject().activeSelf) {
            return false;
        }
    }
    return true;
}

std::vector<Component*> GameObject::Components() const {
    return GetComponents<Component>();
}

GameObject& GameObject::AddChild(std::string childName) {
    return world.CreateObject(*scene, std::move(childName), &transform);
}

void GameObject::Destroy() {
    world.MarkDestroyed(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (IsDestroyed()) {
        throw std::logic_error("Cannot add a component to the destroyed object '" + name + "'");
    }
    component->owner = this;
    // Injected before it joins: a missing binding refuses it, and its Awake finds the fields set.
    world.Inject(*component, *scene);
    components.push_back(std::move(component));
    Component& attached = *components.back();
    world.OnAttached(attached);
    return attached;
}

}  // namespace brindlemoor::engine
