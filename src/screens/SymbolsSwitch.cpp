/*
 * Ties a toggle to a stored preference: enabling sets the toggle from it and starts listening, and
 * disabling stops listening.
 */
#include "screens/SymbolsSwitch.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Toggle.h"

namespace brindlemoor::screens {

void SymbolsSwitch::OnEnable() {
    ui::Toggle* toggle = GameObject().GetComponent<ui::Toggle>();
    if (toggle == nullptr) {
        return;
    }
    if (!shown) {
        shown.emplace();
    }
    // Set silently and before subscribing, so showing the stored value never counts as a change.
    toggle->SetIsOnWithoutNotify(shown->Value());
    listener.Add(toggle->OnValueChanged().Subscribe([this](const bool& on) {
        kit::DebugFormat::Log<SymbolsSwitch>(this,
                                             std::string("SymbolsSwitch on=") + (on ? "True" : "False"));
        shown->SetValue(on);
    }));
}

}  // namespace brindlemoor::screens
