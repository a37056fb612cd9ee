#pragma once

#include "kit/BaseScenelet.h"

namespace brindlemoor::screens {

// A place in the game where a rewarded video is offered: Show() plays it, and its reward is the
// placement's own business. The game screen and the offers only ask it to show.
class RewardedPlacement : public kit::BaseScenelet {
public:
    virtual void Show() = 0;
};

}  // namespace brindlemoor::screens
