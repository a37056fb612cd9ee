#include "platform/views/SignalButton.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace brindlemoor::views {

SignalButton::SignalButton(Signals& signalHub, std::string buttonCategory, std::string buttonName)
    : signals(signalHub), category(std::move(buttonCategory)), name(std::move(buttonName)) {}

void SignalButton::Awake() {
    auto* button = GetComponent<ui::Button>();
    if (button == nullptr) {
        throw std::logic_error("SignalButton \"" + category + "\"/\"" + name + "\" on '" +
                               GameObject().Name() + "' needs a button on the same object");
    }
    clicks = button->OnClick().Subscribe([this](const rx::Unit&) {
        signals.PublishButton({category, name, GameObject().Handle()});
    });
}

}  // namespace brindlemoor::views
