/*
 * Routes a click to one of two streams, testing usability once before the first hook, so a handler
 * that disables the button mid-click still gets the matching "after" step.
 */
#include "level/input/ReactiveButton.h"

#include "platform/engine/GameObject.h"

namespace brindlemoor::level {

void ReactiveButton::Invoke() {
    if (GameObject().ActiveInHierarchy() && Enabled()) {
        OnBeforeClick();
        clicks.OnNext(rx::Unit{});
        OnAfterClick();
    } else {
        OnBeforeClickDisabled();
        disabledClicks.OnNext(rx::Unit{});
        OnAfterClickDisabled();
    }
}

}  // namespace brindlemoor::level
