#pragma once

#include <cstdint>

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::data {
class UserData;
}

namespace brindlemoor::screens {

// Shows the player's coins in the text element on its own object, in plain decimal, from the moment
// the record is loaded. The text always holds the exact balance; each later change pops the label
// (it grows and settles back), so the player sees the count move.
class CoinsShower : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr float PopScale = 1.25f;
    static constexpr double PopSeconds = 0.3;

    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    void Show(std::int32_t coins);

    data::UserData* userData = nullptr;
    bool shownOnce = false;
    tween::TweenHandle pop;
};

}  // namespace brindlemoor::screens
