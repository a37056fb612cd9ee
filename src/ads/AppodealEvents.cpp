/*
 * Carries the ad SDK's callbacks over to the frame loop as observable events. For each kind of ad,
 * Instance() creates one event object on first use and registers a listener for it with the SDK.
 * The listener turns each call into a value and posts it through PushLater, and the frame loop
 * later pushes it into the matching subject, where the object's own loggers and outside
 * subscribers get it. The event objects are held in function-local statics, while the listeners
 * refer to them only weakly.
 */
#include "ads/AppodealEvents.h"

#include <functional>
#include <string>

#include "ads/AppodealSimplifier.h"
#include "platform/log/Log.h"

namespace brindlemoor::ads {
namespace {

// Pushes `value` to the subject of `events` on the frame loop, if the object still exists then.
template <class Events, class T>
void PushLater(const std::weak_ptr<Events>& events, rx::Subject<T> Events::*subject, T value) {
    // The closure owns its value and a weak pointer, so nothing from the SDK's call has to stay
    // alive until the frame loop runs it. T is deduced from both the subject and the value, so the
    // two must agree exactly: a Subject<bool> takes a bool, not an int.
    AppodealSimplifier::PostToFrameLoop([events, subject, value = std::move(value)] {
        // The locked pointer also keeps the object alive until OnNext returns, even if a
        // subscriber causes the holder to be reset meanwhile. If the object is already gone, the
        // event is dropped.
        if (const std::shared_ptr<Events> live = events.lock()) {
            (live.get()->*subject).OnNext(value);
        }
    });
}

// Callers that pass a lambda must spell out T, as in AddLogger<bool>, since it cannot be deduced
// from a lambda through std::function. With a plain text, T comes from the subject and this
// overload drops out.
template <class T>
void AddLogger(rx::CompositeSubscription& loggers, const rx::Subject<T>& subject,
               std::function<std::string(const T&)> line) {
    loggers.Add(subject.AsObservable().Subscribe([line = std::move(line)](const T& value) {
        // The switch is read at each event and not at subscription, so turning debug lines on or
        // off takes effect on objects that already exist. With it off, the line is not even built.
        if (AppodealSimplifier::DebugLines()) {
            log::Info(line(value));
        }
    }));
}

// For events that always log the same text; the value is ignored.
template <class T>
void AddLogger(rx::CompositeSubscription& loggers, const rx::Subject<T>& subject, std::string line) {
    AddLogger<T>(loggers, subject, [line = std::move(line)](const T&) { return line; });
}

// Makes the object of a kind on first use: the lines around it, the registration, the loggers.
template <class Events, class Callbacks>
Events& Make(std::shared_ptr<Events>& held, const std::string& registration, const std::string& subscribed,
             void (AdSdk::*setCallbacks)(std::shared_ptr<typename Callbacks::Listener>)) {
    // The check and the assignment below take no lock, so the calls to Instance() for a kind
    // should all come from one thread.
    if (!held) {
        if (AppodealSimplifier::DebugLines()) {
            log::Info(registration);
        }
        // The object comes first because the listener is built from it, and its constructor
        // subscribes the loggers. By the time the SDK can call the listener, the subjects and
        // loggers are therefore in place. The SDK receives the listener as a shared pointer, and
        // nothing is kept of it here.
        held = Callbacks::Create();
        (AppodealSimplifier::Sdk().*setCallbacks)(std::make_shared<Callbacks>(held));
        if (AppodealSimplifier::DebugLines()) {
            log::Info(subscribed);
        }
    }
    return *held;
}

// Returns the holder by reference so that Make can fill it and ResetAppodealEventsForTests can
// empty it. As a local static it is set up at the first call, which avoids depending on the order
// in which globals of different files are initialized.
std::shared_ptr<AppodealEventsRewardedVideo>& RewardedVideoHeld() {
    static std::shared_ptr<AppodealEventsRewardedVideo> held;
    return held;
}
std::shared_ptr<AppodealEventsBanner>& BannerHeld() {
    static std::shared_ptr<AppodealEventsBanner> held;
    return held;
}
std::shared_ptr<AppodealEventsInterstitial>& InterstitialHeld() {
    static std::shared_ptr<AppodealEventsInterstitial> held;
    return held;
}
std::shared_ptr<AppodealEventsMREC>& MrecHeld() {
    static std::shared_ptr<AppodealEventsMREC> held;
    return held;
}
std::shared_ptr<AppodealEventsNonSkippableVideo>& NonSkippableVideoHeld() {
    static std::shared_ptr<AppodealEventsNonSkippableVideo> held;
    return held;
}

}  // namespace

// The SDK's listeners, one per kind: on the SDK's threads they only post.

class RewardedVideoCallbacks final : public RewardedVideoListener {
public:
    using Listener = RewardedVideoListener;
    using Events = AppodealEventsRewardedVideo;
    // Plain new is used inside the listener class because std::make_shared would call the
    // constructor from library code, where it has to be public.
    static std::shared_ptr<Events> Create() { return std::shared_ptr<Events>(new Events()); }
    explicit RewardedVideoCallbacks(const std::shared_ptr<Events>& owner) : events(owner) {}

    void OnRewardedVideoLoaded(bool precache) override { PushLater(events, &Events::loaded, precache); }
    void OnRewardedVideoFailedToLoad() override { PushLater(events, &Events::failedToLoad, rx::Unit{}); }
    void OnRewardedVideoShowFailed() override { PushLater(events, &Events::showFailed, rx::Unit{}); }
    void OnRewardedVideoShown() override { PushLater(events, &Events::shown, rx::Unit{}); }
    // Reward{amount, name} takes its own copy of the name, since the reference is only sure to
    // hold during the SDK's call.
    void OnRewardedVideoFinished(double amount, const std::string& name) override {
        PushLater(events, &Events::finished, Reward{amount, name});
    }
    void OnRewardedVideoClosed(bool finished) override { PushLater(events, &Events::closed, finished); }
    void OnRewardedVideoExpired() override { PushLater(events, &Events::expired, rx::Unit{}); }
    void OnRewardedVideoClicked() override { PushLater(events, &Events::clicked, rx::Unit{}); }

private:
    // Weak, so a listener the SDK still holds does not keep a discarded event object alive; its
    // later calls then end in PushLater without effect.
    std::weak_ptr<Events> events;
};

// Banners have no callbacks for a failed show or for closing, so this listener is shorter than the
// video ones.
class BannerCallbacks final : public BannerListener {
public:
    using Listener = BannerListener;
    using Events = AppodealEventsBanner;
    static std::shared_ptr<Events> Create() { return std::shared_ptr<Events>(new Events()); }
    explicit BannerCallbacks(const std::shared_ptr<Events>& owner) : events(owner) {}

    void OnBannerLoaded(int height, bool precache) override {
        // The pair is height first, then the precache flag. Its type is written out so that it
        // matches the subject's type exactly.
        PushLater(events, &Events::loaded, std::pair<int, bool>{height, precache});
    }
    void OnBannerFailedToLoad() override { PushLater(events, &Events::failedToLoad, rx::Unit{}); }
    void OnBannerShown() override { PushLater(events, &Events::shown, rx::Unit{}); }
    void OnBannerClicked() override { PushLater(events, &Events::finished, rx::Unit{}); }
    void OnBannerExpired() override { PushLater(events, &Events::expired, rx::Unit{}); }

private:
    std::weak_ptr<Events> events;
};

// Unlike the rewarded video, closing carries no flag here and there is no finished event.
class InterstitialCallbacks final : public InterstitialListener {
public:
    using Listener = InterstitialListener;
    using Events = AppodealEventsInterstitial;
    static std::shared_ptr<Events> Create() { return std::shared_ptr<Events>(new Events()); }
    explicit InterstitialCallbacks(const std::shared_ptr<Events>& owner) : events(owner) {}

    void OnInterstitialLoaded(bool precache) override { PushLater(events, &Events::loaded, precache); }
    void OnInterstitialFailedToLoad() override { PushLater(events, &Events::failedToLoad, rx::Unit{}); }
    void OnInterstitialShowFailed() override { PushLater(events, &Events::showFailed, rx::Unit{}); }
    void OnInterstitialShown() override { PushLater(events, &Events::shown, rx::Unit{}); }
    void OnInterstitialClosed() override { PushLater(events, &Events::closed, rx::Unit{}); }
    void OnInterstitialClicked() override { PushLater(events, &Events::clicked, rx::Unit{}); }
    void OnInterstitialExpired() override { PushLater(events, &Events::expired, rx::Unit{}); }

private:
    std::weak_ptr<Events> events;
};

class MrecCallbacks final : public MrecListener {
public:
    using Listener = MrecListener;
    using Events = AppodealEventsMREC;
    static std::shared_ptr<Events> Create() { return std::shared_ptr<Events>(new Events()); }
    explicit MrecCallbacks(const std::shared_ptr<Events>& owner) : events(owner) {}

    void OnMrecLoaded(bool precache) override { PushLater(events, &Events::loaded, precache); }
    void OnMrecFailedToLoad() override { PushLater(events, &Events::failedToLoad, rx::Unit{}); }
    void OnMrecShown() override { PushLater(events, &Events::shown, rx::Unit{}); }
    void OnMrecClicked() override { PushLater(events, &Events::clicked, rx::Unit{}); }
    void OnMrecExpired() override { PushLater(events, &Events::expired, rx::Unit{}); }

private:
    std::weak_ptr<Events> events;
};

// Finishing carries no reward here, but closing still passes on whether the video was finished.
class NonSkippableVideoCallbacks final : public NonSkippableVideoListener {
public:
    using Listener = NonSkippableVideoListener;
    using Events = AppodealEventsNonSkippableVideo;
    static std::shared_ptr<Events> Create() { return std::shared_ptr<Events>(new Events()); }
    explicit NonSkippableVideoCallbacks(const std::shared_ptr<Events>& owner) : events(owner) {}

    void OnNonSkippableVideoLoaded(bool precache) override { PushLater(events, &Events::loaded, precache); }
    void OnNonSkippableVideoFailedToLoad() override { PushLater(events, &Events::failedToLoad, rx::Unit{}); }
    void OnNonSkippableVideoShowFailed() override { PushLater(events, &Events::showFailed, rx::Unit{}); }
    void OnNonSkippableVideoShown() override { PushLater(events, &Events::shown, rx::Unit{}); }
    void OnNonSkippableVideoFinished() override { PushLater(events, &Events::finished, rx::Unit{}); }
    void OnNonSkippableVideoClosed(bool finished) override { PushLater(events, &Events::closed, finished); }
    void OnNonSkippableVideoExpired() override { PushLater(events, &Events::expired, rx::Unit{}); }

private:
    std::weak_ptr<Events> events;
};

// The loggers are subscribed in the constructor, before Instance() can hand the object to anyone,
// so they precede every outside subscriber.
AppodealEventsRewardedVideo::AppodealEventsRewardedVideo() {
    AddLogger<bool>(loggers, loaded, [](bool precache) {
        return "RewardedVideo.OnRewardedVideoLoaded cached=" + FlagText(precache);
    });
    AddLogger(loggers, failedToLoad, "RewardedVideo.OnRewardedVideoFailedToLoad");
    AddLogger(loggers, shown, "RewardedVideo.OnRewardedVideoShown");
    // std::to_string prints a double with six decimals, so 100 coins appear as "reward(coins
    // 100.000000)".
    AddLogger<Reward>(loggers, finished, [](const Reward& reward) {
        return "RewardedVideo.OnRewardedVideoFinished reward(" + reward.name + " " +
               std::to_string(reward.amount) + ")";
    });
    AddLogger<bool>(loggers, closed, [](bool done) {
        return "RewardedVideo.OnRewardedVideoClosed finished=" + FlagText(done);
    });
    AddLogger(loggers, expired, "RewardedVideo.OnRewardedVideoExpired");
    AddLogger(loggers, clicked, "RewardedVideo.OnRewardedVideoClicked");
    AddLogger(loggers, showFailed, "RewardedVideo.OnRewardedVideoShowFailed");
}

// The first call is what registers with the SDK, so a kind whose Instance() is never called gets
// no events. Later calls return the same object and register nothing.
AppodealEventsRewardedVideo& AppodealEventsRewardedVideo::Instance() {
    return Make<AppodealEventsRewardedVideo, RewardedVideoCallbacks>(
        RewardedVideoHeld(), "Appodeal.setRewardedVideoCallbacks()",
        "RewardedVideo Subscribed on Appodeal events", &AdSdk::SetRewardedVideoCallbacks);
}

AppodealEventsBanner::AppodealEventsBanner() {
    // The line names the flag before the height, the reverse of the pair: {50, true} is logged
    // with the flag's text first and then "height=50".
    AddLogger<std::pair<int, bool>>(loggers, loaded, [](const std::pair<int, bool>& value) {
        return "Banner.OnBannerLoaded cached=" + FlagText(value.second) +
               ", height=" + std::to_string(value.first);
    });
    AddLogger(loggers, failedToLoad, "Banner.OnBannerFailedToLoad");
    AddLogger(loggers, shown, "Banner.OnBannerShown");
    AddLogger(loggers, finished, "Banner.OnBannerFinished");
    AddLogger(loggers, expired, "Banner.OnBannerExpired");
}

AppodealEventsBanner& AppodealEventsBanner::Instance() {
    return Make<AppodealEventsBanner, BannerCallbacks>(BannerHeld(), "Appodeal.setBannerCallbacks()",
                                                       "Banner Subscribed on Appodeal events",
                                                       &AdSdk::SetBannerCallbacks);
}

AppodealEventsInterstitial::AppodealEventsInterstitial() {
    AddLogger<bool>(loggers, loaded, [](bool precache) {
        return "Interstitial.OnInterstitialLoaded cached=" + FlagText(precache);
    });
    AddLogger(loggers, failedToLoad, "Interstitial.OnInterstitialFailedToLoad");
    AddLogger(loggers, shown, "Interstitial.OnInterstitialShown");
    AddLogger(loggers, showFailed, "Interstitial.OnInterstitialShowFailed");
    AddLogger(loggers, closed, "Interstitial.OnInterstitialClosed");
    AddLogger(loggers, expired, "Interstitial.OnInterstitialExpired");
    AddLogger(loggers, clicked, "Interstitial.OnInterstitialClicked");
}

// The template arguments tie the listener class to its setter: Make takes the parameter type from
// Callbacks::Listener, so a setter for another kind does not compile.
AppodealEventsInterstitial& AppodealEventsInterstitial::Instance() {
    return Make<AppodealEventsInterstitial, InterstitialCallbacks>(
        InterstitialHeld(), "Appodeal.setInterstitialCallbacks()",
        "Interstitial Subscribed on Appodeal events", &AdSdk::SetInterstitialCallbacks);
}

AppodealEventsMREC::AppodealEventsMREC() {
    AddLogger<bool>(loggers, loaded,
                    [](bool precache) { return "MREC.OnMrecLoaded cached=" + FlagText(precache); });
    AddLogger(loggers, failedToLoad, "MREC.OnMrecFailedToLoad");
    AddLogger(loggers, shown, "MREC.OnMrecShown");
    AddLogger(loggers, clicked, "MREC.OnMrecClicked");
    AddLogger(loggers, expired, "MREC.OnMrecExpired");
}

AppodealEventsMREC& AppodealEventsMREC::Instance() {
    return Make<AppodealEventsMREC, MrecCallbacks>(MrecHeld(), "Appodeal.setMrecCallbacks()",
                                                   "MREC Subscribed on Appodeal events",
                                                   &AdSdk::SetMrecCallbacks);
}

AppodealEventsNonSkippableVideo::AppodealEventsNonSkippableVideo() {
    AddLogger<bool>(loggers, loaded, [](bool precache) {
        return "NonSkippableVideo.OnNonSkippableVideoLoaded cached=" + FlagText(precache);
    });
    AddLogger(loggers, failedToLoad, "NonSkippableVideo.OnNonSkippableVideoFailedToLoad");
    AddLogger(loggers, showFailed, "NonSkippableVideo.OnNonSkippableVideoShowFailed");
    AddLogger(loggers, shown, "NonSkippableVideo.OnNonSkippableVideoShown");
    AddLogger(loggers, finished, "NonSkippableVideo.OnNonSkippableVideoFinished");
    // The flag separates a video closed after its end from one closed early, which the finished
    // event alone cannot tell a subscriber to `closed`.
    AddLogger<bool>(loggers, closed, [](bool done) {
        return "NonSkippableVideo.OnNonSkippableVideoClosed finished=" + FlagText(done);
    });
    AddLogger(loggers, expired, "NonSkippableVideo.OnNonSkippableVideoExpired");
}

AppodealEventsNonSkippableVideo& AppodealEventsNonSkippableVideo::Instance() {
    return Make<AppodealEventsNonSkippableVideo, NonSkippableVideoCallbacks>(
        NonSkippableVideoHeld(), "Appodeal.setNonSkippableVideoCallbacks()",
        "NonSkippableVideo Subscribed on Appodeal events", &AdSdk::SetNonSkippableVideoCallbacks);
}

// Drops the holders' references, so the next Instance() of a kind builds a fresh object and
// registers a new listener. References obtained from Instance() before this must not be used
// afterwards, and subscriptions have to be made again on the new objects. Events already posted
// for a destroyed object are dropped when the frame loop reaches them.
void ResetAppodealEventsForTests() {
    RewardedVideoHeld().reset();
    BannerHeld().reset();
    InterstitialHeld().reset();
    MrecHeld().reset();
    NonSkippableVideoHeld().reset();
}

}  // namespace brindlemoor::ads
