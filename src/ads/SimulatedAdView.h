#pragma once

#include <cstdint>
#include <optional>

#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/views/View.h"

namespace brindlemoor::ads {

class SimulatedAdSdk;

// Draws what the simulated SDK puts over the game: the placeholder video (view Ads/Video, with its
// countdown and the Close button Ads/Close) and the consent dialog (view Ads/Consent, with Ads/Allow
// and Ads/Deny), above everything and taking every press beneath. Game time stands still while the
// video covers the game. Does nothing when the SDK in use is another.
class SimulatedAdView : public kit::BaseScenelet {
public:
    struct Parts {
        views::View& video;
        ui::Text& countdown;
        ui::Button& close;
        views::View& consent;
        ui::Button& allow;
        ui::Button& deny;
    };

    explicit SimulatedAdView(Parts parts);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    SimulatedAdSdk* Sdk() const;
    void StopGameTime(bool stop);

    engine::Handle<views::View> video;
    engine::Handle<ui::Text> countdown;
    engine::Handle<ui::Button> close;
    engine::Handle<views::View> consent;
    engine::Handle<ui::Button> allow;
    engine::Handle<ui::Button> deny;
    std::uint64_t shownNumber = 0;
    double videoStart = 0;
    std::optional<float> timeScaleBefore;  // while the video stops game time
};

}  // namespace brindlemoor::ads
