#pragma once

#include <cstdint>

#include "ads/AppodealShowerBase.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::ads {

// The placements of the other ad kinds.

class AppodealShowerInterstitial : public AppodealShowerBase {
public:
    int AdType() const override;

protected:
    rx::Observable<bool> OnLoadedAds() const override;
    rx::Observable<rx::Unit> OnClosedAds() const override;
    std::optional<rx::Observable<rx::Unit>> OnShowFailedAds() const override;
};

class AppodealShowerNonSkippableVideo : public AppodealShowerBase {
public:
    int AdType() const override;

protected:
    rx::Observable<bool> OnLoadedAds() const override;
    rx::Observable<rx::Unit> OnClosedAds() const override;
    std::optional<rx::Observable<rx::Unit>> OnShowFailedAds() const override;
};

// A medium rectangle stays until hidden; its hide closes it.
class AppodealShowerMREC : public AppodealShowerBase {
public:
    int AdType() const override;

protected:
    rx::Observable<bool> OnLoadedAds() const override;
    rx::Observable<rx::Unit> OnClosedAds() const override;
    void AppodealHide() override;

private:
    rx::Subject<rx::Unit> onAppodealClosed;
};

// A banner on a side of the screen; a click on it closes it.
class AppodealShowerBanner : public AppodealShowerBase {
public:
    enum class Side : std::int32_t {
        Default = 0,
        Left = 1,
        Top = 2,
        Right = 3,
        Bottom = 4,
        View = 5,
        HorizontalLeft = 6,
        HorizontalCenter = 7,
        HorizontalRight = 8,
        HorizontalSmart = 9
    };

    Side side = Side::Default;

    // The SDK's code of a side.
    static int SideCode(Side side);
    int AdType() const override;

protected:
    rx::Observable<bool> OnLoadedAds() const override;
    rx::Observable<rx::Unit> OnClosedAds() const override;
};

}  // namespace brindlemoor::ads
