#include "platform/views/SignalButton.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace brindlemoor::views {

SignalButton::SignalButton(Signals& signalHub, std::string buttonCategory, std::string buttonName)
    : signals(signalHub), category(std::move(buttonCategory)), name(std::move(buttonName)) {}

void SignalButton::Awake() {
    const auto publish = [this](const rx::Unit&) {
        signals.PublishButton({category, name, GameObject().Handle()});
    };
    if (const auto* button = GetComponent<ui::Button>()) {
        clicks = button->OnClick().Subscribe(publish);
    } else if (const auto* toggle = GetComponent<ui::Toggle>()) {
        clicks = toggle->OnClick().Subscribe(publish);
    } else {
        throw std::logic_error("SignalButton \"" + category + "\"/\"" + name + "\" on '" +
                               GameObject().Name() + "' needs a button or a toggle on the same object");
    }
}

}  // namespace brindlemoor::views
