#pragma once

#include <string>

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "screens/RewardedPlacement.h"

namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::ads {

// Starts a placement's video when the button `category`/`name` signals, wherever that button is
// (Main/CoinsVideo on the main screen, say), while this component is active.
class PlacementButton : public kit::BaseScenelet, public di::Injectable {
public:
    PlacementButton(std::string category, std::string name, screens::RewardedPlacement& placement);

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    std::string category;
    std::string name;
    engine::Handle<screens::RewardedPlacement> placement;
    views::Signals* signals = nullptr;
};

}  // namespace brindlemoor::ads
