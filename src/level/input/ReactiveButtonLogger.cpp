/*
 * Looks for the button once, in Awake, and subscribes to both its streams; a button added to the
 * object later is not logged.
 */
#include "level/input/ReactiveButtonLogger.h"

#include "level/input/ReactiveButton.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace brindlemoor::level {

void ReactiveButtonLogger::Awake() {
    const ReactiveButton* button = GetComponent<ReactiveButton>();
    if (button == nullptr) {
        log::Error("ReactiveButtonLogger finds no reactive button on its object", GameObject().Name());
        return;
    }
    // The handlers capture this, so OnDestroy has to drop them before the component is gone.
    subscriptions.Add(
        button->onClick().Subscribe([this](const rx::Unit&) { log::Info("onClick", GameObject().Name()); }));
    subscriptions.Add(button->onClickDisabled().Subscribe(
        [this](const rx::Unit&) { log::Info("onClickDisabled", GameObject().Name()); }));
}

}  // namespace brindlemoor::level
