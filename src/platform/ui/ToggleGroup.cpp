#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace brindlemoor::ui {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& handle : toggles) {
        if (Toggle* toggle = handle.Get(); toggle != nullptr && toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    toggles.push_back(engine::HandleOf(toggle));
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase(toggles, engine::HandleOf(toggle));
}

void ToggleGroup::TurnOffOthers(const Toggle& toggle) {
    // Copied: a listener of a toggle turning off may change the group.
    const auto members = toggles;
    for (const auto& handle : members) {
        if (Toggle* other = handle.Get(); other != nullptr && other != &toggle) {
            other->SetIsOn(false);
        }
    }
}

}  // namespace brindlemoor::ui
