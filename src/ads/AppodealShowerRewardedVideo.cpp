/*
 * Connects the base placement to the rewarded-video streams and adds the payout. An accepted show
 * arms the reward, the first close or failure disarms it, and a close with a true flag starts
 * Grant, which raises the reward hooks some frames later.
 */
#include "ads/AppodealShowerRewardedVideo.h"

#include "ads/AppodealEvents.h"
#include "platform/ads/AdSdk.h"
#include "platform/tasks/Waits.h"

namespace brindlemoor::ads {

int AppodealShowerRewardedVideo::AdType() const {
    return AdTypes::RewardedVideo;
}

rx::Observable<bool> AppodealShowerRewardedVideo::OnLoadedAds() const {
    return AppodealEventsRewardedVideo::Instance().OnRewardedVideoLoaded();
}

rx::Observable<rx::Unit> AppodealShowerRewardedVideo::OnClosedAds() const {
    // The base needs only the end of the show; the payout reads the flag through its own
    // subscription.
    return AppodealEventsRewardedVideo::Instance().OnRewardedVideoClosed().Select(
        [](bool) { return rx::Unit{}; });
}

std::optional<rx::Observable<rx::Unit>> AppodealShowerRewardedVideo::OnShowFailedAds() const {
    return AppodealEventsRewardedVideo::Instance().OnRewardedVideoShowFailed();
}

bool AppodealShowerRewardedVideo::AppodealShow() {
    // Drops what an earlier show left behind, so its listeners cannot pay for this one.
    rewardedVideoClosedDisposable.Clear();
    armed = false;
    if (!AppodealShowerBase::AppodealShow()) {
        return false;
    }
    // Armed by this accepted show only; the first close or failure after it disarms.
    armed = true;
    const AppodealEventsRewardedVideo& events = AppodealEventsRewardedVideo::Instance();
    rewardedVideoClosedDisposable.Add(events.OnRewardedVideoClosed().First().Subscribe([this](bool finished) {
        // Worked out before `armed` is cleared. With armed and finished both true it pays once; a
        // later close finds nothing armed.
        const bool pays = armed && finished;
        armed = false;
        rewardedVideoClosedDisposable.Clear();
        if (pays) {
            Run(Grant());
        }
    }));
    rewardedVideoClosedDisposable.Add(events.OnRewardedVideoShowFailed().First().Subscribe([this](rx::Unit) {
        armed = false;
        rewardedVideoClosedDisposable.Clear();
    }));
    return true;
}

tasks::Task<> AppodealShowerRewardedVideo::Grant() {
    co_await tasks::DelayFrames(GrantDelayFrames);
    if (onRewardedSimple) {
        onRewardedSimple();
    }
    if (onRewarded) {
        onRewarded(reward);
    }
}

}  // namespace brindlemoor::ads
