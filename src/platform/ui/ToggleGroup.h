#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::ui {

class Toggle;

// Makes its toggles exclusive: at most one is on at a time.
class ToggleGroup : public engine::Component {
public:
    // Whether a click may switch off the toggle that is on, leaving none on.
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    // The toggle that is on, or none.
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // `toggle` turned on: every other one turns off.
    void TurnOffOthers(const Toggle& toggle);

    bool allowSwitchOff = false;
    std::vector<engine::Handle<Toggle>> toggles;
};

}  // namespace brindlemoor::ui
