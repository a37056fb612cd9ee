#pragma once

#include "level/input/ReactiveButton.h"
#include "platform/rx/CompositeSubscription.h"

namespace brindlemoor::kit {

// A reactive button driven by the interface button on its object: each click of that button is an
// Invoke(), so a tap goes out on onClick (or onClickDisabled while the button is unusable).
class UIReactiveButton : public level::ReactiveButton {
public:
    UIReactiveButton();

    void Awake() override;

protected:
    // Subscriptions that end with the component.
    rx::CompositeSubscription& Subscriptions() { return subscriptions; }

private:
    rx::CompositeSubscription subscriptions;
};

}  // namespace brindlemoor::kit
