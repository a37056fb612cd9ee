#pragma once

#include <cstdint>
#include <functional>

#include "ads/AppodealShowerRewardedVideo.h"
#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/tasks/Task.h"
#include "platform/views/Signals.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::level {
class LevelManager;
}

// Where rewarded videos turn into goods: an extra empty bottle in the running level (added once a
// level is on the board and idle), coins, hints or undos, each the truncated amount of its
// placement's reward, added to the counter with saturation at the 32-bit limits. It also traces every
// button press. It listens only while active, so it sits on an object that stays active wherever a
// placement can reward.
namespace brindlemoor::ads {

class AdsManager : public kit::BaseScenelet, public di::Injectable {
public:
    struct Placements {
        AppodealShowerRewardedVideo& extraBottle;
        AppodealShowerRewardedVideo& extraMoney;
        AppodealShowerRewardedVideo& extraUndo;
        AppodealShowerRewardedVideo& extraHint;
    };

    // Scene settings.
    void SetPlacements(Placements placements);
    std::function<void()> onMoneyReceivedAfterAds;
    std::function<void()> onExtraBottleAfterAds;

    // `current` + the amount truncated toward zero, kept within 32 bits.
    static std::int32_t Credit(std::int32_t current, double amount);

    void Inject(di::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonSignal(const views::ButtonSignal& signal);
    void OnRewardExtraBottle();
    void OnRewardExtraCoins(const Reward& reward);
    void OnRewardExtraUndo(const Reward& reward);
    void OnRewardExtraHint(const Reward& reward);
    tasks::Task<> AddBottleWhenIdle();

    engine::Handle<AppodealShowerRewardedVideo> rewardedVideoExtraBottle;
    engine::Handle<AppodealShowerRewardedVideo> rewardedVideoExtraMoney;
    engine::Handle<AppodealShowerRewardedVideo> rewardedVideoExtraUndo;
    engine::Handle<AppodealShowerRewardedVideo> rewardedVideoExtraHint;
    data::UserData* userData = nullptr;
    level::LevelManager* levelManager = nullptr;
    views::Signals* signals = nullptr;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::ads
