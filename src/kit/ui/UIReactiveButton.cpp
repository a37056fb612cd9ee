#include "kit/ui/UIReactiveButton.h"

#include "kit/DebugFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace brindlemoor::kit {

UIReactiveButton::UIReactiveButton() {
    Scope().Add([this] { subscriptions.Dispose(); });
}

void UIReactiveButton::Awake() {
    if (auto* button = GetComponent<ui::Button>()) {
        subscriptions.Add(
            button->OnClick().Subscribe([this](rx::Unit) { Invoke(); }, {}, DebugFormat::ContextName(this)));
    }
}

}  // namespace brindlemoor::kit
