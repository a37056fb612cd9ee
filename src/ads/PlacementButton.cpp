/*
 * Turns a matching button signal into a Show() of the placement; Inject must run before Awake,
 * which subscribes through `signals`.
 */
#include "ads/PlacementButton.h"

#include "platform/di/Container.h"
#include "platform/views/Signals.h"

namespace brindlemoor::ads {

PlacementButton::PlacementButton(std::string buttonCategory, std::string buttonName,
                                 screens::RewardedPlacement& video)
    : category(std::move(buttonCategory)), name(std::move(buttonName)), placement(engine::HandleOf(video)) {}

void PlacementButton::Inject(di::Resolver& resolver) {
    signals = &resolver.Resolve<views::Signals>();
}

void PlacementButton::Awake() {
    Subscribe(signals->ButtonSignals(), [this](const views::ButtonSignal& signal) {
        // A signal that arrives while the component is inactive is dropped, not kept for later.
        if (signal.category != category || signal.name != name || !IsActiveAndEnabled()) {
            return;
        }
        // Get() is asked at each press, and a null makes the press do nothing.
        if (screens::RewardedPlacement* live = placement.Get()) {
            live->Show();
        }
    });
}

}  // namespace brindlemoor::ads
