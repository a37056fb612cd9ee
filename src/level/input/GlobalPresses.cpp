/*
 * Serves requests for screen-wide presses from trigger components that sit on the event system's
 * object, not on the asking component's. Both public functions go through one template that finds
 * or adds the triggers and returns null when it cannot, which they turn into an empty stream. The
 * asking component is used just for the destroyed check and the name in the error line, so nothing
 * here ends the stream when that component goes.
 */
#include "level/input/GlobalPresses.h"

#include "level/input/MouseTriggers.h"
#include "level/input/TouchTriggers.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/EventSystem.h"

namespace brindlemoor::level {
namespace {

// The triggers of type T on the current event system's object, added when missing; none when
// there is no event system reading the input.
template <class T>
T* TriggersOnEventSystem(const engine::Component* component) {
    if (component == nullptr || component->IsDestroyed() || component->GameObject().IsDestroyed()) {
        return nullptr;
    }
    ui::EventSystem* events = ui::EventSystem::Current();
    if (events == nullptr || events->Input() == nullptr) {
        log::Error("Global presses need an enabled event system that reads the input",
                   component->GameObject().Name());
        return nullptr;
    }
    engine::GameObject& object = events->GameObject();
    // Reusing the found component lets later callers share its streams; a second one would poll
    // the same input again.
    if (T* found = object.GetComponent<T>()) {
        return found;
    }
    return &object.AddComponent<T>(*events->Input());
}

}  // namespace

rx::Observable<core::Vec2> OnMouseDownGlobalAsObservable(const engine::Component* component, int button) {
    MouseTriggers* triggers = TriggersOnEventSystem<MouseTriggers>(component);
    return triggers == nullptr ? rx::Observable<core::Vec2>::Empty()
                               : triggers->OnMouseDownGlobalAsObservable(button);
}

rx::Observable<input::Touch> OnTouchDownGlobalAsObservable(const engine::Component* component) {
    TouchTriggers* triggers = TriggersOnEventSystem<TouchTriggers>(component);
    return triggers == nullptr ? rx::Observable<input::Touch>::Empty()
                               : triggers->OnTouchDownGlobalAsObservable();
}

}  // namespace brindlemoor::level
