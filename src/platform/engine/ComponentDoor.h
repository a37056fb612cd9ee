#pragma once

#include <functional>
#include <utility>

#include "platform/core/MainThreadDoor.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::engine {

class Component;

// A component's way in from other threads: work posted through it runs on the main thread, at
// the queue step of a later frame, only if the component is still alive then (its handle is
// checked there), and is refused once the engine is gone. A copyable value that any thread may
// keep for as long as it likes, an SDK's callback for one.
class ComponentDoor {
public:
    ComponentDoor() = default;  // refuses everything
    ComponentDoor(core::MainThreadDoor mainThread, Handle<Component> target)
        : door(std::move(mainThread)), owner(target) {}

    // False when the engine is gone; true does not promise that the component will still be there.
    bool Post(std::function<void()> work) const {
        return door.Post([target = owner, work = std::move(work)] {
            if (target.IsAlive()) {
                work();
            }
        });
    }

private:
    core::MainThreadDoor door;
    Handle<Component> owner;
};

}  // namespace brindlemoor::engine
