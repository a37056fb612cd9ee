#pragma once

#include <concepts>
#include <stdexcept>

#include "platform/engine/Object.h"

namespace brindlemoor::engine {

// A copyable weak reference to a scene object or component. It never dangles: once the target is
// destroyed (from the moment destruction is requested) Get() returns nullptr. Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(const T& target) : id(target.Id()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other) : id(other.Id()) {}

    bool IsAlive() const { return Object::Find(id) != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    T* Get() const {
        Object* object = Object::Find(id);
        // The id was taken from a T, so the object behind a matching id is one.
        return object == nullptr ? nullptr : static_cast<T*>(object);
    }

    T* operator->() const {
        T* target = Get();
        if (target == nullptr) {
            throw std::logic_error("Handle used after its target was destroyed");
        }
        return target;
    }
    T& operator*() const { return *operator->(); }

    ObjectId Id() const { return id; }
    friend bool operator==(const Handle&, const Handle&) = default;

private:
    ObjectId id;
};

template <class T>
Handle<T> HandleOf(const T& target) {
    return Handle<T>(target);
}

}  // namespace brindlemoor::engine
