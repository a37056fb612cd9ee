#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "platform/rx/Unit.h"
#include "platform/tasks/Task.h"
#include "screens/RewardedPlacement.h"

namespace brindlemoor::ads {

// A place of the game where an ad of one kind shows. Show() (a button's entry) shows a loaded ad a
// frame later; without one it asks the SDK to load one, says there is none (onNoAds) and shows the
// ad as soon as it arrives. A show the SDK refuses, or that fails after it was accepted, leaves the
// placement idle; a press while it waits for an ad is refused and also raises onNoAds, so the player
// always hears back. Everything runs on the frame loop (the SDK's answers arrive there); all its
// waits end with it.
class AppodealShowerBase : public screens::RewardedPlacement {
public:
    // Scene settings: the placement name (among Placements()) and the hooks, each may be empty.
    std::string placement = "default";
    bool initializeOnAwake = true;
    std::function<void()> onComponentEnabled;
    std::function<void()> onNoAds;
    std::function<void()> onLoading;
    std::function<void()> onLoaded;
    std::function<void()> onTryShow;
    std::function<void()> onShow;
    std::function<void()> onClosed;

    void Show() override;
    // True when an ad shows already or was loaded at the call.
    bool TryShow();
    void Hide();
    void Cache();
    bool TryCache();
    bool IsCached() const;
    const rx::ReactiveProperty<bool>& IsAdsVisible() const { return adsVisible; }
    // Waiting for an ad to load.
    bool IsLoading() const { return onLoadedDisposable.has_value(); }
    std::vector<std::string> Placements() const;
    void SimulateShow() { TryShow(); }
    void SimulateHide() { Hide(); }

    virtual int AdType() const = 0;

    void Awake() override;
    void OnEnable() override;

protected:
    virtual rx::Observable<bool> OnLoadedAds() const = 0;
    virtual rx::Observable<rx::Unit> OnClosedAds() const = 0;
    // A show that the SDK accepted and then could not play; none for kinds that never report it.
    virtual std::optional<rx::Observable<rx::Unit>> OnShowFailedAds() const { return std::nullopt; }
    virtual bool AppodealShow();
    virtual void AppodealCache();
    virtual void AppodealHide();

private:
    static void Raise(const std::function<void()>& hook);
    tasks::Task<> ShowNextFrame();
    tasks::Task<> WaitForLoadNextFrame();
    void OnAdLoaded();
    void EndShowing();

    rx::ReactiveProperty<bool> adsVisible{false};
    std::optional<rx::Subscription> onLoadedDisposable;
    std::optional<rx::Subscription> onClosedDisposable;
    std::optional<rx::Subscription> onShowFailedDisposable;
};

}  // namespace brindlemoor::ads
