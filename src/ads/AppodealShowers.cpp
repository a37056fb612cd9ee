/*
 * Tells the base placement, for each remaining ad kind, which SDK code to use and which streams
 * mean loaded, closed and failed. The two full-screen kinds take all of these from the SDK's
 * events. The medium rectangle pushes its own close when hidden, and the banner counts a finish as
 * a close; neither reports failed shows, so the base's empty default applies.
 */
#include "ads/AppodealShowers.h"

#include <array>

#include "ads/AppodealEvents.h"
#include "platform/ads/AdSdk.h"

namespace brindlemoor::ads {

int AppodealShowerInterstitial::AdType() const {
    return AdTypes::Interstitial;
}
rx::Observable<bool> AppodealShowerInterstitial::OnLoadedAds() const {
    return AppodealEventsInterstitial::Instance().OnInterstitialLoaded();
}
rx::Observable<rx::Unit> AppodealShowerInterstitial::OnClosedAds() const {
    return AppodealEventsInterstitial::Instance().OnInterstitialClosed();
}
std::optional<rx::Observable<rx::Unit>> AppodealShowerInterstitial::OnShowFailedAds() const {
    return AppodealEventsInterstitial::Instance().OnInterstitialShowFailed();
}

int AppodealShowerNonSkippableVideo::AdType() const {
    return AdTypes::NonSkippableVideo;
}
rx::Observable<bool> AppodealShowerNonSkippableVideo::OnLoadedAds() const {
    return AppodealEventsNonSkippableVideo::Instance().OnNonSkippableVideoLoaded();
}
rx::Observable<rx::Unit> AppodealShowerNonSkippableVideo::OnClosedAds() const {
    return AppodealEventsNonSkippableVideo::Instance().OnNonSkippableVideoClosed().Select(
        [](bool) { return rx::Unit{}; });
}
std::optional<rx::Observable<rx::Unit>> AppodealShowerNonSkippableVideo::OnShowFailedAds() const {
    return AppodealEventsNonSkippableVideo::Instance().OnNonSkippableVideoShowFailed();
}

int AppodealShowerMREC::AdType() const {
    return AdTypes::Mrec;
}
rx::Observable<bool> AppodealShowerMREC::OnLoadedAds() const {
    return AppodealEventsMREC::Instance().OnMrecLoaded();
}
rx::Observable<rx::Unit> AppodealShowerMREC::OnClosedAds() const {
    return onAppodealClosed.AsObservable();
}
void AppodealShowerMREC::AppodealHide() {
    // The base clears adsVisible first, so listeners to the close already see the ad as hidden.
    // During a show the push then reaches the base's subscription, which raises onClosed.
    AppodealShowerBase::AppodealHide();
    onAppodealClosed.OnNext(rx::Unit{});
}

int AppodealShowerBanner::SideCode(Side value) {
    // Indexed by the value of Side, so the order must follow the enum: Bottom is 4 and gives 8,
    // HorizontalLeft is 6 and gives -4.
    static constexpr std::array<int, 10> codes{4, 1024, 16, 2048, 8, 64, -4, -2, -3, -1};
    const auto index = static_cast<std::size_t>(value);
    // A negative value becomes a huge unsigned index and fails this test too, so -1 gives
    // codes[0], which is 4.
    return index < codes.size() ? codes[index] : codes[0];
}
int AppodealShowerBanner::AdType() const {
    // Read at each call, so a change of `side` applies to the next SDK call, a hide included.
    return SideCode(side);
}
rx::Observable<bool> AppodealShowerBanner::OnLoadedAds() const {
    return AppodealEventsBanner::Instance().OnBannerLoaded().Select(
        [](const std::pair<int, bool>& loaded) { return loaded.second; });
}
rx::Observable<rx::Unit> AppodealShowerBanner::OnClosedAds() const {
    return AppodealEventsBanner::Instance().OnBannerFinished();
}

}  // namespace brindlemoor::ads
