#pragma once

#include "kit/BaseScenelet.h"

namespace brindlemoor::screens {

// Set up as the launch begins: frames are shown on the display's refresh, at the refresh rate of
// the screen's current resolution. A host that does not know the rate (it reports 0) keeps the
// platform's frame rate.
class LaunchIniter : public kit::BaseScenelet {
public:
    void Awake() override;
};

}  // namespace brindlemoor::screens
