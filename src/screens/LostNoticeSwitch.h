#pragma once

#include "kit/BaseScenelet.h"
#include "platform/rx/CompositeSubscription.h"

namespace brindlemoor::screens {

// The settings' switch of the lost-board notice, on its ui::Toggle's object: shows the stored
// setting (GameLostNotice::SettingOn) each time it shows, without running the handler, and stores
// each flip.
class LostNoticeSwitch : public kit::BaseScenelet {
public:
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::screens
