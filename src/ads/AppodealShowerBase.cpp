/*
 * Runs one placement as a small state machine: adsVisible is set while an ad shows, and
 * onLoadedDisposable holds a value while a load is awaited. TryShow either shows a loaded ad a
 * frame later, or requests one and waits for it; both paths meet in AppodealShow. That method
 * listens for the end of the show, asks the SDK and records its answer, and EndShowing brings the
 * placement back to idle. The ad kinds supply their type code and streams through the virtual
 * methods.
 */
#include "ads/AppodealShowerBase.h"

#include "ads/AppodealSimplifier.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tasks/Waits.h"

namespace brindlemoor::ads {
// Calling an empty std::function throws std::bad_function_call, so the scene hooks are raised
// through this check.
void AppodealShowerBase::Raise(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

void AppodealShowerBase::Awake() {
    // The loop is set before initialization, so that SDK callbacks have somewhere to be posted.
    AppodealSimplifier::UseFrameLoop(GameObject().Engine());
    if (initializeOnAwake) {
        AppodealSimplifier::Initialize();
    }
    // An ad loaded before this placement woke brings no new push, so the hook is raised here.
    if (IsCached()) {
        Raise(onLoaded);
    }
}

void AppodealShowerBase::OnEnable() {
    Raise(onComponentEnabled);
}

void AppodealShowerBase::Show() {
    AppodealSimplifier::Initialize();
    TryShow();
}

bool AppodealShowerBase::TryShow() {
    AppodealSimplifier::Initialize();
    const std::string type = std::to_string(AdType());
    if (adsVisible.Value()) {
        if (AppodealSimplifier::DebugLines()) {
            log::Info("Show ads already called for AdType=" + type + ", it is still showing");
        }
        return true;
    }
    if (onLoadedDisposable) {
        if (AppodealSimplifier::DebugLines()) {
            log::Info("Ads AdType=" + type + ", is still loading");
        }
        Raise(onNoAds);  // the player pressed and hears that there is none yet
        return false;
    }
    Raise(onTryShow);
    if (IsCached()) {
        Run(ShowNextFrame());
    } else {
        if (AppodealSimplifier::DebugLines()) {
            log::Info("Ads is not yet cached with AdType=" + type + ", calling 'cache' function");
        }
        AppodealCache();
        adsVisible.SetValue(false);
        Raise(onNoAds);
        Run(WaitForLoadNextFrame());
    }
    // Tells whether an ad is loaded, not whether the show was accepted: the SDK is asked only a
    // frame later.
    return IsCached();
}

tasks::Task<> AppodealShowerBase::ShowNextFrame() {
    co_await tasks::NextFrame();
    AppodealShow();
}

tasks::Task<> AppodealShowerBase::WaitForLoadNextFrame() {
    co_await tasks::NextFrame();
    // Checked again after the frame. Two presses in one frame can both queue this wait, and the
    // second one stops here; without an initialized SDK no load was requested.
    if (!AppodealSimplifier::IsInitilized() || onLoadedDisposable) {
        co_return;
    }
    Raise(onLoading);
    onLoadedDisposable = OnLoadedAds().Subscribe([this](bool) { OnAdLoaded(); });
    // One that arrived while the wait was posted is there already: no push will come for it.
    if (IsCached()) {
        OnAdLoaded();
    }
}

void AppodealShowerBase::OnAdLoaded() {
    // The push and the IsCached check can both lead here. The first call empties the disposable,
    // so one wait starts one show.
    if (!onLoadedDisposable) {
        return;
    }
    Raise(onLoaded);
    onLoadedDisposable.reset();
    AppodealShow();
}

bool AppodealShowerBase::AppodealShow() {
    AppodealSimplifier::Initialize();
    Raise(onShow);
    // Subscribed before the SDK is asked, so a quick close is not missed. EndShowing runs before
    // the hook, so onClosed finds the placement idle and may start another show.
    onClosedDisposable = OnClosedAds().First().Subscribe([this](rx::Unit) {
        onLoadedDisposable.reset();
        EndShowing();
        Raise(onClosed);
    });
    if (const std::optional<rx::Observable<rx::Unit>> failed = OnShowFailedAds()) {
        // A failed show ends without raising onClosed.
        onShowFailedDisposable = failed->First().Subscribe([this](rx::Unit) { EndShowing(); });
    }
    if (AppodealSimplifier::DebugLines()) {
        log::Info("Appodeal.show(" + std::to_string(AdType()) + ")");
    }
    const bool accepted = AppodealSimplifier::IsInitilized() && AppodealSimplifier::Sdk().Show(AdType());
    adsVisible.SetValue(accepted);
    if (!accepted) {
        // Nothing shows: a later close belongs to another show.
        onClosedDisposable.reset();
        onShowFailedDisposable.reset();
    }
    return accepted;
}

void AppodealShowerBase::EndShowing() {
    onClosedDisposable.reset();
    onShowFailedDisposable.reset();
    adsVisible.SetValue(false);
}

void AppodealShowerBase::AppodealCache() {
    if (!AppodealSimplifier::IsInitilized()) {
        return;
    }
    if (AppodealSimplifier::DebugLines()) {
        log::Info("Appodeal.cache(" + std::to_string(AdType()) + ")");
    }
    AppodealSimplifier::Sdk().Cache(AdType());
}

void AppodealShowerBase::AppodealHide() {
    if (!AppodealSimplifier::IsInitilized()) {
        return;
    }
    if (AppodealSimplifier::DebugLines()) {
        log::Info("Appodeal.hide(" + std::to_string(AdType()) + ")");
    }
    AppodealSimplifier::Sdk().Hide(AdType());
    // The close subscription stays, so a close pushed after the hide, as the medium rectangle
    // does, still raises onClosed.
    adsVisible.SetValue(false);
}

void AppodealShowerBase::Hide() {
    AppodealSimplifier::Initialize();
    AppodealHide();
}

void AppodealShowerBase::Cache() {
    AppodealSimplifier::Initialize();
    if (!IsCached()) {
        AppodealCache();
    }
}

bool AppodealShowerBase::TryCache() {
    if (IsCached()) {
        return false;
    }
    AppodealCache();
    return true;
}

bool AppodealShowerBase::IsCached() const {
    return AppodealSimplifier::IsCached(AdType());
}

std::vector<std::string> AppodealShowerBase::Placements() const {
    const std::vector<std::string>& names = AppodealSimplifier::Config().placements;
    // With no names configured the list is {"default"}, which matches the initial value of
    // `placement`.
    return names.empty() ? std::vector<std::string>{"default"} : names;
}

}  // namespace brindlemoor::ads
