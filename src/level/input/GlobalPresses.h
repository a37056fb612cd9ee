#pragma once

#include "platform/core/Math.h"
#include "platform/input/PointerState.h"
#include "platform/rx/Observable.h"

namespace brindlemoor::engine {
class Component;
}

namespace brindlemoor::level {

// Presses anywhere on the screen, for `component`: the presses of mouse button `button` (0 left,
// 1 right, 2 middle) at their positions, through the MouseTriggers on the object of the current
// interface event system (added there the first time). For a missing or destroyed component, or
// without an event system reading the input, a stream that ends at once without values (the
// latter with an error line).
rx::Observable<core::Vec2> OnMouseDownGlobalAsObservable(const engine::Component* component, int button);

// The same for the start of touches, through the TouchTriggers there.
rx::Observable<input::Touch> OnTouchDownGlobalAsObservable(const engine::Component* component);

}  // namespace brindlemoor::level
