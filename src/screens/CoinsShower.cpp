/*
 * Writes each balance from the record into the text and animates the later ones. The subscription
 * waits until the record is loaded, so no balance from before the load is shown.
 */
#include "screens/CoinsShower.h"

#include <string>

#include "data/UserData.h"
#include "platform/di/Container.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TargetTweens.h"
#include "platform/ui/Text.h"

namespace brindlemoor::screens {

void CoinsShower::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
}

void CoinsShower::Start() {
    // Loading may finish after this component is gone, so the callback holds a handle and checks
    // it.
    userData->DoWhenLoaded(
        [self = engine::HandleOf(*this)](const std::shared_ptr<data::UserData::SaveData>&) {
            if (CoinsShower* live = self.Get()) {
                // The subscription delivers the current balance at once.
                live->Subscribe(live->userData->Coins().AsObservable(),
                                [live](const std::int32_t& coins) { live->Show(coins); });
            }
        });
}

void CoinsShower::Show(std::int32_t coins) {
    if (auto* text = GetComponent<ui::Text>()) {
        text->SetValue(std::to_string(coins));
    }
    if (!shownOnce) {
        shownOnce = true;  // the balance as loaded is no change
        return;
    }
    // A pop cut short leaves the label enlarged, so the scale returns to 1 before the next begins:
    // 0.12 seconds up to 1.25, then 0.18 back.
    pop.Kill();
    transform().SetLocalScale({1, 1, 1});
    tween::Sequence sequence;
    sequence.Append(tween::ScaleTo(transform(), PopScale, PopSeconds * 0.4, {.ease = tween::Ease::OutQuad}))
        .Append(tween::ScaleTo(transform(), 1.0f, PopSeconds * 0.6, {.ease = tween::Ease::OutBack}));
    pop = Play(std::move(sequence));
}

}  // namespace brindlemoor::screens
