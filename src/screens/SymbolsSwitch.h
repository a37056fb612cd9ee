#pragma once

#include <optional>

#include "data/prefs/SymbolsPreference.h"
#include "kit/BaseScenelet.h"
#include "platform/rx/CompositeSubscription.h"

namespace brindlemoor::screens {

// The settings' symbols switch, on the toggle's own object: each time the settings show, the toggle
// shows the stored preference, and turning it stores the new state.
class SymbolsSwitch : public kit::BaseScenelet {
public:
    void OnEnable() override;
    void OnDisable() override { listener.Clear(); }

private:
    std::optional<data::SymbolsPreference> shown;
    rx::CompositeSubscription listener;
};

}  // namespace brindlemoor::screens
