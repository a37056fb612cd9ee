/*
 * Keeps a text element equal to one counter of the player's record. The base class waits for the
 * record, then subscribes to the property its subclass picks through Counter.
 */
#include "screens/CounterShowers.h"

#include "data/UserData.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"

namespace brindlemoor::screens {

std::string CounterShower::Caption(std::int32_t value) {
    return value > 0 ? std::to_string(value) : SpentBadge;
}

void CounterShower::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
}

void CounterShower::Start() {
    userData->DoWhenLoaded(
        [self = engine::HandleOf(*this)](const std::shared_ptr<data::UserData::SaveData>&) {
            CounterShower* live = self.Get();
            if (live == nullptr) {
                return;
            }
            // The subscription delivers the current value at once.
            live->Subscribe(live->Counter(*live->userData).AsObservable(), [live](const std::int32_t& value) {
                if (auto* text = live->GetComponent<ui::Text>()) {
                    text->SetValue(Caption(value));
                }
            });
        });
}

// Returned by reference, so the base follows the record's own property and sees later changes.
rx::ReactiveProperty<std::int32_t>& HintsShower::Counter(data::UserData& record) {
    return record.Hints();
}

rx::ReactiveProperty<std::int32_t>& SkipsShower::Counter(data::UserData& record) {
    return record.Skips();
}

rx::ReactiveProperty<std::int32_t>& StepsBackShower::Counter(data::UserData& record) {
    return record.Undos();
}

}  // namespace brindlemoor::screens
