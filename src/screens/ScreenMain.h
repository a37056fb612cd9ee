#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/rx/Subscription.h"

namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::screens {

// The controller of the main screen (the view "Screen"/"Main"): while enabled it notes each time
// the screen shows or hides. The flow data says what its buttons open.
class ScreenMain : public kit::BaseScenelet, public di::Injectable {
public:
    void Inject(di::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    views::Signals* signals = nullptr;
    rx::Subscription viewSignals;
};

}  // namespace brindlemoor::screens
