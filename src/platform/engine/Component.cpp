#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace brindlemoor::engine {

Component::~Component() = default;

GameObject& Component::GameObject() const {
    if (owner == nullptr) {
        throw std::logic_error(
            "A component has no object before it is added: use Awake, not the constructor");
    }
    return *owner;
}

Transform& Component::Transform() const {
    return GameObject().Transform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (owner != nullptr) {
        owner->world.OnComponentEnabledChanged(*this);
    }
}

void Component::Destroy() {
    if (owner != nullptr) {
        owner->world.MarkDestroyed(*this);
    }
}

bool Component::PostToMainThread(std::function<void()> work) const {
    return MainThreadDoor().Post(std::move(work));
}

ComponentDoor Component::MainThreadDoor() const {
    // Only fields set before the component woke are read, so any thread may ask while it exists.
    return ComponentDoor(GameObject().world.Engine().MainThread(), Handle());
}

void Component::AddOnDestroy(std::function<void()> callback) {
    onDestroy.push_back(std::move(callback));
}

}  // namespace brindlemoor::engine
