#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

namespace brindlemoor::engine {

class GameObject;
class Transform;
class World;

// A named set of root objects. A scene being loaded holds its objects without waking them; once
// activated it is loaded, and its components receive Awake and OnEnable. Owned by the SceneManager.
class Scene {
public:
    enum class State { Loading, Loaded, Unloading };

    Scene(World& world, std::string name, std::uint64_t id);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // Unique for the process; never reused, unlike the memory of an unloaded scene.
    std::uint64_t Id() const { return id; }
    State CurrentState() const { return state; }
    bool IsLoaded() const { return state == State::Loaded; }

    // A new object in this scene, or under `parent` (which then decides the scene) when given.
    GameObject& CreateObject(std::string objectName, Transform* parent = nullptr);
    // Builds the template's tree. When the builder throws, what it built is destroyed and the
    // exception passes on.
    GameObject& Instantiate(const Template& from, Transform* parent = nullptr);
    // The same, returning the component T on the root; throws std::logic_error when there is none.
    template <class T>
    T& Instantiate(const Template& from, Transform* parent = nullptr);

    // The live root objects, in order.
    std::vector<GameObject*> RootObjects() const;

private:
    friend class World;
    friend class SceneManager;

    World& world;
    std::string name;
    std::uint64_t id;
    State state = State::Loading;
    std::vector<GameObject*> roots;  // includes objects marked destroyed until the end of the frame
};

template <class T>
T& Scene::Instantiate(const Template& from, Transform* parent) {
    // Held, so a tree without T is dropped before any of it wakes.
    AwakeHold hold(world);
    GameObject& root = Instantiate(from, parent);
    if (T* component = root.GetComponent<T>()) {
        return *component;
    }
    root.Destroy();
    throw std::logic_error("Template '" + from.Name() + "' has no " + TypeName(typeid(T)) + " on its root");
}

}  // namespace brindlemoor::engine
