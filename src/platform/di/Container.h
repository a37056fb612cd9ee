#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/di/Injectable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeName.h"

namespace brindlemoor::di {

// Thrown when nothing is bound for a type that someone resolves; the message names the type and
// who asked for it.
class MissingBinding : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Single instances by type. A scene's container falls back to the project-wide one; the project
// container has no parent. Bindings are made once per type and container (binding a type twice
// in one container throws std::logic_error); a scene may bind a type the project also binds, and
// its own binding wins for its components.
class Container {
public:
    // `scene` is where objects this container instantiates go without a parent; the project
    // container uses the active scene.
    Container(engine::Engine& engine, Container* parent, engine::Scene* scene);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return parent; }
    Container& Project() { return parent == nullptr ? *this : parent->Project(); }
    engine::Engine& Engine() const { return engine; }

    // The container shares ownership of the instance: it lives at least as long as the container.
    template <class T>
    void BindInstance(std::shared_ptr<T> instance);
    // The caller keeps the instance alive. A component is held through its handle, so resolving it
    // after it was destroyed is an error rather than a dangling reference.
    template <class T>
    void BindInstance(T& instance);

    template <class T>
    bool HasBinding() const;
    // Resolving Container gives this container. Throws MissingBinding naming T and `requester`.
    template <class T>
    T& Resolve(std::string_view requester = "");
    template <class T>
    T* TryResolve();

    // Fills the fields of an Injectable component; other components are left alone.
    void Inject(engine::Component& component);

    // Creates from a template under `parent` (in its scene), or as a root of this container's
    // scene (the project container uses the active scene). Like everything added to a scene, the
    // tree is injected from its scene's container before any of it wakes; a missing binding
    // throws and leaves nothing behind.
    engine::GameObject& Instantiate(const engine::Template& from, engine::Transform* under = nullptr);
    template <class T>
    T& Instantiate(const engine::Template& from, engine::Transform* under = nullptr) {
        return TargetScene(from, under).Instantiate<T>(from, under);
    }

private:
    struct Binding {
        std::function<void*()> instance;  // nullptr once a bound component is destroyed
    };

    engine::Scene& TargetScene(const engine::Template& from, engine::Transform* under) const;
    void Add(std::type_index type, std::string typeName, Binding binding);
    const Binding* Find(std::type_index type) const;
    [[noreturn]] static void ThrowMissing(const std::string& typeName, std::string_view requester,
                                          bool destroyed);

    engine::Engine& engine;
    Container* parent;
    engine::Scene* scene;
    std::unordered_map<std::type_index, Binding> bindings;
};

// What Inject receives: resolution from one container, with errors that name the component.
class Resolver {
public:
    Resolver(Container& container, std::string requester) : from(container), who(std::move(requester)) {}

    template <class T>
    T& Resolve() {
        return from.Resolve<T>(who);
    }
    template <class T>
    T* TryResolve() {
        return from.TryResolve<T>();
    }
    const std::string& Requester() const { return who; }

private:
    Container& from;
    std::string who;
};

template <class T>
void Container::BindInstance(std::shared_ptr<T> instance) {
    if (instance == nullptr) {
        throw std::invalid_argument("Cannot bind an empty instance of " + engine::TypeName(typeid(T)));
    }
    Add(typeid(T), engine::TypeName(typeid(T)),
        Binding{[held = std::move(instance)]() -> void* { return held.get(); }});
}

template <class T>
void Container::BindInstance(T& instance) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        Add(typeid(T), engine::TypeName(typeid(T)),
            Binding{[handle = engine::HandleOf(instance)]() -> void* { return handle.Get(); }});
    } else {
        Add(typeid(T), engine::TypeName(typeid(T)), Binding{[&instance]() -> void* { return &instance; }});
    }
}

template <class T>
bool Container::HasBinding() const {
    return std::is_same_v<T, Container> || Find(typeid(T)) != nullptr;
}

template <class T>
T& Container::Resolve(std::string_view requester) {
    if constexpr (std::is_same_v<T, Container>) {
        return *this;
    } else {
        const Binding* binding = Find(typeid(T));
        if (binding == nullptr) {
            ThrowMissing(engine::TypeName(typeid(T)), requester, false);
        }
        void* instance = binding->instance();
        if (instance == nullptr) {
            ThrowMissing(engine::TypeName(typeid(T)), requester, true);
        }
        return *static_cast<T*>(instance);
    }
}

template <class T>
T* Container::TryResolve() {
    if constexpr (std::is_same_v<T, Container>) {
        return this;
    } else {
        const Binding* binding = Find(typeid(T));
        return binding == nullptr ? nullptr : static_cast<T*>(binding->instance());
    }
}

}  // namespace brindlemoor::di
