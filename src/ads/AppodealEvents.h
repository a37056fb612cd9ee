/*
 * Gives game code typed streams of what the ad SDK reports, one class per ad kind. Each class
 * keeps its subjects private and hands out only observable views, so subscribers can listen but
 * cannot push; a befriended callbacks class has access to the subjects. Streams that need no data
 * carry Unit, the others a flag, a pair or a Reward. The kinds differ in how a show ends: some
 * have a close stream, while the banner and the medium rectangle have none, and their placements
 * must take the end from elsewhere.
 */
#pragma once

#include <memory>
#include <utility>

#include "ads/Reward.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

namespace brindlemoor::ads {

// The SDK's callbacks of one ad kind as streams, one process-wide object per kind (Instance(),
// made and registered with the SDK as that kind's listener at first use). The SDK calls on its own
// threads; each callback is posted to the frame loop and pushed there, in the order the SDK made
// them, so subscribers always run on the main thread. With the wrapper's `debug`, each push writes
// its line. Main thread.

class AppodealEventsRewardedVideo {
public:
    // The constructor is private, so objects are reached through here. Ask again at each use
    // instead of keeping the reference, because ResetAppodealEventsForTests forgets the object
    // behind it.
    static AppodealEventsRewardedVideo& Instance();

    rx::Observable<bool> OnRewardedVideoLoaded() const { return loaded.AsObservable(); }
    rx::Observable<rx::Unit> OnRewardedVideoFailedToLoad() const { return failedToLoad.AsObservable(); }
    rx::Observable<rx::Unit> OnRewardedVideoShown() const { return shown.AsObservable(); }
    // The rewarded placement does not pay from this stream: it pays its own scene reward when
    // OnRewardedVideoClosed pushes true.
    rx::Observable<Reward> OnRewardedVideoFinished() const { return finished.AsObservable(); }
    // True when the video was watched to its end; the placement pays on true and pays nothing on
    // false.
    rx::Observable<bool> OnRewardedVideoClosed() const { return closed.AsObservable(); }
    rx::Observable<rx::Unit> OnRewardedVideoExpired() const { return expired.AsObservable(); }
    rx::Observable<rx::Unit> OnRewardedVideoClicked() const { return clicked.AsObservable(); }
    // Ends a show that was already accepted. The placement treats the first close or failure as
    // the end, so it does not wait for a close after this.
    rx::Observable<rx::Unit> OnRewardedVideoShowFailed() const { return showFailed.AsObservable(); }

    // The subscriptions to all its streams, its own loggers among them: what a soak watches for leaks.
    std::size_t Subscriptions() const {
        // A new subject has to be added to this sum, or subscriptions left on it would go
        // unnoticed.
        return loaded.ObserverCount() + failedToLoad.ObserverCount() + shown.ObserverCount() +
               finished.ObserverCount() + closed.ObserverCount() + expired.ObserverCount() +
               clicked.ObserverCount() + showFailed.ObserverCount();
    }

private:
    // Opens the private subjects to the callbacks class; the public methods give no way to push.
    friend class RewardedVideoCallbacks;
    AppodealEventsRewardedVideo();

    rx::Subject<bool> loaded;
    rx::Subject<rx::Unit> failedToLoad;
    rx::Subject<rx::Unit> shown;
    rx::Subject<Reward> finished;
    rx::Subject<bool> closed;
    rx::Subject<rx::Unit> expired;
    rx::Subject<rx::Unit> clicked;
    rx::Subject<rx::Unit> showFailed;
    // Declared after the subjects on purpose to keep: members are destroyed in reverse order, so
    // these subscriptions go while the subjects they refer to still exist.
    rx::CompositeSubscription loggers;
};

// There is no close or show-failure stream here. The banner placement takes OnBannerFinished as
// its close and reports no failed shows.
class AppodealEventsBanner {
public:
    static AppodealEventsBanner& Instance();

    // (height, precache)
    rx::Observable<std::pair<int, bool>> OnBannerLoaded() const { return loaded.AsObservable(); }
    rx::Observable<rx::Unit> OnBannerFailedToLoad() const { return failedToLoad.AsObservable(); }
    rx::Observable<rx::Unit> OnBannerShown() const { return shown.AsObservable(); }
    // Also a click: the banner has no stream of its own for them.
    rx::Observable<rx::Unit> OnBannerFinished() const { return finished.AsObservable(); }
    rx::Observable<rx::Unit> OnBannerExpired() const { return expired.AsObservable(); }

private:
    friend class BannerCallbacks;
    AppodealEventsBanner();

    // The placement keeps only the second value of the pair and drops the height.
    rx::Subject<std::pair<int, bool>> loaded;
    rx::Subject<rx::Unit> failedToLoad;
    rx::Subject<rx::Unit> shown;
    rx::Subject<rx::Unit> finished;
    rx::Subject<rx::Unit> expired;
    // Kept last so that it is destroyed before the subjects it subscribes to.
    rx::CompositeSubscription loggers;
};

// The close carries no flag for this kind, so the placement can hand the stream on as it is,
// without mapping it to Unit.
class AppodealEventsInterstitial {
public:
    static AppodealEventsInterstitial& Instance();

    rx::Observable<bool> OnInterstitialLoaded() const { return loaded.AsObservable(); }
    rx::Observable<rx::Unit> OnInterstitialFailedToLoad() const { return failedToLoad.AsObservable(); }
    rx::Observable<rx::Unit> OnInterstitialShown() const { return shown.AsObservable(); }
    rx::Observable<rx::Unit> OnInterstitialShowFailed() const { return showFailed.AsObservable(); }
    rx::Observable<rx::Unit> OnInterstitialClosed() const { return closed.AsObservable(); }
    rx::Observable<rx::Unit> OnInterstitialExpired() const { return expired.AsObservable(); }
    rx::Observable<rx::Unit> OnInterstitialClicked() const { return clicked.AsObservable(); }

private:
    friend class InterstitialCallbacks;
    AppodealEventsInterstitial();

    rx::Subject<bool> loaded;
    rx::Subject<rx::Unit> failedToLoad;
    rx::Subject<rx::Unit> shown;
    rx::Subject<rx::Unit> showFailed;
    rx::Subject<rx::Unit> closed;
    rx::Subject<rx::Unit> expired;
    rx::Subject<rx::Unit> clicked;
    rx::CompositeSubscription loggers;
};

// Has neither a close nor a show-failure stream. AppodealShowerMREC makes its own close when it is
// hidden.
class AppodealEventsMREC {
public:
    static AppodealEventsMREC& Instance();

    rx::Observable<bool> OnMrecLoaded() const { return loaded.AsObservable(); }
    rx::Observable<rx::Unit> OnMrecFailedToLoad() const { return failedToLoad.AsObservable(); }
    rx::Observable<rx::Unit> OnMrecShown() const { return shown.AsObservable(); }
    rx::Observable<rx::Unit> OnMrecClicked() const { return clicked.AsObservable(); }
    rx::Observable<rx::Unit> OnMrecExpired() const { return expired.AsObservable(); }

private:
    friend class MrecCallbacks;
    AppodealEventsMREC();

    rx::Subject<bool> loaded;
    rx::Subject<rx::Unit> failedToLoad;
    rx::Subject<rx::Unit> shown;
    rx::Subject<rx::Unit> clicked;
    rx::Subject<rx::Unit> expired;
    rx::CompositeSubscription loggers;
};

// Reports a finish and a close separately. The placement ends its show at the close and does not
// listen to the finish.
class AppodealEventsNonSkippableVideo {
public:
    static AppodealEventsNonSkippableVideo& Instance();

    rx::Observable<bool> OnNonSkippableVideoLoaded() const { return loaded.AsObservable(); }
    rx::Observable<rx::Unit> OnNonSkippableVideoFailedToLoad() const { return failedToLoad.AsObservable(); }
    rx::Observable<rx::Unit> OnNonSkippableVideoShowFailed() const { return showFailed.AsObservable(); }
    rx::Observable<rx::Unit> OnNonSkippableVideoShown() const { return shown.AsObservable(); }
    rx::Observable<rx::Unit> OnNonSkippableVideoFinished() const { return finished.AsObservable(); }
    // The placement maps this flag to Unit, since this kind pays no reward and only the end of the
    // show matters.
    rx::Observable<bool> OnNonSkippableVideoClosed() const { return closed.AsObservable(); }
    rx::Observable<rx::Unit> OnNonSkippableVideoExpired() const { return expired.AsObservable(); }

private:
    friend class NonSkippableVideoCallbacks;
    AppodealEventsNonSkippableVideo();

    rx::Subject<bool> loaded;
    rx::Subject<rx::Unit> failedToLoad;
    rx::Subject<rx::Unit> showFailed;
    rx::Subject<rx::Unit> shown;
    rx::Subject<rx::Unit> finished;
    rx::Subject<bool> closed;
    rx::Subject<rx::Unit> expired;
    rx::CompositeSubscription loggers;
};

// Forgets the five objects (AppodealSimplifier::ResetForTests).
void ResetAppodealEventsForTests();

}  // namespace brindlemoor::ads
