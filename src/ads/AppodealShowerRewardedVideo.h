#pragma once

#include <functional>

#include "ads/AppodealShowerBase.h"
#include "ads/Reward.h"
#include "platform/rx/CompositeSubscription.h"

namespace brindlemoor::ads {

// The rewarded-video placement. Each show the SDK accepted pays its own `reward` at most once, on
// the frame loop 3 frames after the video was closed as watched to its end (onRewardedSimple, then
// onRewarded); a video closed early, a show that failed or was refused pays nothing.
class AppodealShowerRewardedVideo : public AppodealShowerBase {
public:
    static constexpr int GrantDelayFrames = 3;

    std::function<void()> onRewardedSimple;
    std::function<void(const Reward&)> onRewarded;

    // A scene setting; std::invalid_argument for an amount that is not finite or beyond 32 bits.
    void SetReward(Reward value) { reward = Reward::Checked(value.amount, std::move(value.name)); }
    const Reward& GetReward() const { return reward; }
    // A finished close is awaited for the show in progress.
    bool IsRewardArmed() const { return armed; }

    int AdType() const override;

protected:
    rx::Observable<bool> OnLoadedAds() const override;
    rx::Observable<rx::Unit> OnClosedAds() const override;
    std::optional<rx::Observable<rx::Unit>> OnShowFailedAds() const override;
    bool AppodealShow() override;

private:
    tasks::Task<> Grant();

    Reward reward;
    bool armed = false;
    rx::CompositeSubscription rewardedVideoClosedDisposable;
};

}  // namespace brindlemoor::ads
