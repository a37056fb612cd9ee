#pragma once

#include "kit/BaseScenelet.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/TabToggle.h"

namespace brindlemoor::shop {

// A page of the shop's tabs: it fades in when its tab is switched on (the page's canvas group
// from clear) and goes at once when another tab is.
class ShopTabPage : public kit::BaseScenelet, public ui::TabPage {
public:
    static constexpr double FadeSeconds = 0.2;

    void ShowPage() override;
    void HidePage() override;

private:
    tween::TweenHandle fade;
};

}  // namespace brindlemoor::shop
