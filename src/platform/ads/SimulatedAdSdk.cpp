/*
 * Imitates an ad SDK on a clock that the host advances. Loads, video lengths and consent answers
 * are timers on that clock; when one falls due, its work goes to the SDK thread, which calls the
 * listeners. A kind is loaded, used up by Show, and loaded again after a video closes if it caches
 * by itself. One mutex guards the state shared by the host and the SDK thread, and methods whose
 * names end in Locked expect it to be held already.
 */
#include "platform/ads/SimulatedAdSdk.h"

#include <stdexcept>
#include <utility>

namespace brindlemoor::ads {
namespace {

// The kinds that take over the screen and have to be closed. A banner or rectangle is shown
// without being recorded in the screen state.
bool IsVideo(int adTypes) {
    return adTypes == AdTypes::RewardedVideo || adTypes == AdTypes::Interstitial;
}

}  // namespace

// A consent dialog that borrows the SDK's timers, mutex, screen state and thread, and holds
// nothing of its own but the listener.
class SimulatedAdSdk::Form final : public ConsentForm {
public:
    Form(SimulatedAdSdk& owner, std::shared_ptr<ConsentFormListener> formListener)
        : sdk(owner), listener(std::move(formListener)) {}

    void Load() override {
        // Captures the listener, not the form, so the form may be destroyed before the timer
        // fires.
        sdk.After(sdk.settings.consentSeconds, [listener = listener] { listener->OnConsentFormLoaded(); });
    }

    void ShowAsDialog() override {
        {
            const std::lock_guard lock(sdk.mutex);
            // Kept for AnswerConsent, which reports the user's choice to it.
            sdk.dialogListener = listener;
            sdk.screen = {.shows = ScreenState::Shows::Consent, .number = sdk.screen.number + 1};
        }
        sdk.thread.Post([listener = listener] { listener->OnConsentFormOpened(); });
    }

private:
    // A plain reference: the SDK must outlive its forms.
    SimulatedAdSdk& sdk;
    std::shared_ptr<ConsentFormListener> listener;
};

SimulatedAdSdk::SimulatedAdSdk(SimulatedAdSettings adSettings) : settings(std::move(adSettings)) {}

SimulatedAdSdk::~SimulatedAdSdk() {
    std::map<std::uint64_t, rx::Subscription> pending;
    {
        const std::lock_guard lock(mutex);
        // Swapped out so that the timers are ended without the mutex. Ending a running one waits
        // for it, and RunDue needs the mutex to finish.
        pending.swap(timers);
    }
    pending.clear();  // no timer fires from here on; the thread then runs what is queued
}

void SimulatedAdSdk::AdvanceClock(double seconds) {
    hostSeconds += seconds;
    // Summed frame times round down now and then (ten of 0.1 s make 0.9999...): a delay that is due
    // within a microsecond of the frame falls in it.
    const double to = hostSeconds + 1e-6;
    // A step of 0 leaves the target where the clock already stands, and the clock is then left
    // alone.
    if (to > clock.Now()) {
        clock.AdvanceTo(to);
    }
    // When this returns, the listeners due in this step have run. Calling it from a listener would
    // wait for that same listener.
    thread.WaitIdle();
}

void SimulatedAdSdk::After(double seconds, std::function<void()> onSdkThread) {
    // Held until the timer is stored, so RunDue on another thread can't look for the entry before
    // it exists.
    const std::lock_guard lock(mutex);
    const std::uint64_t id = ++nextTimer;
    timers.emplace(id, clock.Schedule(rx::Duration(seconds),
                                      [this, id, call = std::move(onSdkThread)] { RunDue(id, call); }));
}

void SimulatedAdSdk::RunDue(std::uint64_t timer, std::function<void()> onSdkThread) {
    {
        // Here, where it runs: ended from another thread, a running timer would be waited for.
        std::map<std::uint64_t, rx::Subscription>::node_type done;
        // Locked after done is declared, so the mutex is released before done is destroyed and the
        // subscription ends outside it.
        const std::lock_guard lock(mutex);
        done = timers.extract(timer);
    }
    thread.Post(std::move(onSdkThread));
    // Done while the clock stands at the due time, so what it starts counts from there.
    thread.WaitIdle();
}

void SimulatedAdSdk::SetSettings(SimulatedAdSettings value) {
    const std::lock_guard lock(mutex);  // the SDK thread reads the reward under it
    settings = std::move(value);
}

// Only records the choice. It takes effect in Initialize and when a video closes.
void SimulatedAdSdk::SetAutoCache(int adTypes, bool cacheByItself) {
    const std::lock_guard lock(mutex);
    autoCache[adTypes] = cacheByItself;
}

void SimulatedAdSdk::Initialize(const std::string& appKey, int adTypes, bool) {
    // Checked before anything changes, so after a refused key Cache and Show still do nothing.
    if (appKey.empty()) {
        throw std::invalid_argument("the application key is empty");
    }
    const std::lock_guard lock(mutex);
    initialized = true;
    for (const int type : {AdTypes::RewardedVideo, AdTypes::Interstitial, AdTypes::Banner, AdTypes::Mrec}) {
        // The kinds come as a bit mask, and the comparison with type matters because Interstitial
        // is 3, two bits. A mask of 131 holds 3 and 128: 131 & 3 is 3, while 131 & 4 is 0, so no
        // banner is loaded.
        if ((adTypes & type) == type && autoCache[type]) {
            StartLoadingLocked(type);
        }
    }
}

bool SimulatedAdSdk::IsLoaded(int adTypes) {
    const std::lock_guard lock(mutex);
    // Looked up by the exact code: a combined mask such as 131 is not split into its kinds.
    return loaded[adTypes];
}

void SimulatedAdSdk::UpdateConsent(const Consent& consent) {
    const std::lock_guard lock(mutex);
    lastConsent = consent;
}

std::optional<Consent> SimulatedAdSdk::LastConsent() const {
    const std::lock_guard lock(mutex);
    return lastConsent;
}

void SimulatedAdSdk::Cache(int adTypes) {
    const std::lock_guard lock(mutex);
    if (initialized) {
        StartLoadingLocked(adTypes);
    }
}

void SimulatedAdSdk::StartLoadingLocked(int adType) {
    // At most one load per kind is under way, and an ad that is ready isn't loaded again.
    if (loaded[adType] || loading[adType]) {
        return;
    }
    loading[adType] = true;
    const auto found = settings.loading.find(adType);
    // A kind without an entry in the settings loads with the default values.
    const SimulatedAdSettings::Loading how =
        found != settings.loading.end() ? found->second : SimulatedAdSettings::Loading{};
    const std::uint64_t id = ++nextTimer;
    // Scheduled directly and not through After, which takes the mutex that the caller already
    // holds. The outcome is captured now, so later settings don't change a load under way.
    timers.emplace(id, clock.Schedule(rx::Duration(how.seconds), [this, id, adType, fails = how.fails] {
        RunDue(id, [this, adType, fails] {
            {
                const std::lock_guard lock(mutex);
                // The flags change before the listener hears of it, so a listener that asks
                // IsLoaded or calls Show sees the new state.
                loading[adType] = false;
                loaded[adType] = !fails;
            }
            ReportLoaded(adType, !fails);
        });
    }));
}

bool SimulatedAdSdk::Show(int adTypes) {
    std::unique_lock lock(mutex);
    // A refusal returns false and sends no callback. Anything in the screen state, a consent
    // dialog included, blocks banners as well as videos.
    if (settings.refuseShow || !initialized || !loaded[adTypes] ||
        screen.shows != ScreenState::Shows::Nothing) {
        return false;
    }
    // Used up even if the show fails below; the kind has to load again before the next Show.
    loaded[adTypes] = false;
    // The request counts as taken, and the failure arrives through the listener only.
    if (settings.failShow) {
        thread.Post([this, adTypes] { ReportShowFailed(adTypes); });
        return true;
    }
    thread.Post([this, adTypes] { ReportShown(adTypes); });
    if (!IsVideo(adTypes)) {
        return true;  // a banner or rectangle stays until hidden
    }
    // Marks this show for its timers. If it is 7, closing the video raises the counter to 8, and a
    // timer still holding 7 does nothing.
    const std::uint64_t show = ++showNumber;
    screen = {.shows = ScreenState::Shows::Video, .adTypes = adTypes, .number = screen.number + 1};
    // Wraps a timer's work so that it runs under the mutex and only while this show is on screen.
    // The work may therefore post or call EndShowLocked, but must not take the lock itself.
    const auto ifStillShowing = [this, show](auto then) {
        return [this, show, then] {
            const std::lock_guard showLock(mutex);
            if (showNumber == show && screen.shows == ScreenState::Shows::Video) {
                then();
            }
        };
    };
    // Timers of this show; they find it over when it was closed before.
    lock.unlock();
    // The end of the clip doesn't close the video. It marks it finished and reports that, and the
    // video stays until PressClose, Hide or the timer below ends it.
    After(settings.videoSeconds, ifStillShowing([this, adTypes] {
              screen.finished = true;
              thread.Post([this, adTypes] { ReportFinished(adTypes); });
          }));
    if (settings.closeEarlySeconds) {
        After(*settings.closeEarlySeconds, ifStillShowing([this] { EndShowLocked(false); }));
    }
    return true;
}

void SimulatedAdSdk::Hide(int adTypes) {
    const std::lock_guard lock(mutex);
    // The kind has to match, so hiding a banner leaves a running video alone.
    if (screen.shows == ScreenState::Shows::Video && screen.adTypes == adTypes) {
        EndShowLocked(screen.finished);
    }
}

void SimulatedAdSdk::EndShowLocked(bool finished) {
    // Read before the next line clears the screen.
    const int adTypes = screen.adTypes;
    // The number survives the reset, so the next thing shown gets a number not used before.
    screen = {.number = screen.number};
    ++showNumber;
    // Queued after any finished report, so the listener hears of the finish first and then of the
    // close.
    thread.Post([this, adTypes, finished] { ReportClosed(adTypes, finished); });
    if (autoCache[adTypes]) {
        StartLoadingLocked(adTypes);
    }
}

SimulatedAdSdk::ScreenState SimulatedAdSdk::Screen() const {
    const std::lock_guard lock(mutex);
    return screen;
}

void SimulatedAdSdk::PressClose() {
    const std::lock_guard lock(mutex);
    if (screen.shows == ScreenState::Shows::Video) {
        // Closed before the clip has ended, the flag is still false, and the listener is told the
        // video was not finished.
        EndShowLocked(screen.finished);
    }
}

void SimulatedAdSdk::AnswerConsent(bool allow) {
    std::shared_ptr<ConsentFormListener> listener;
    {
        const std::lock_guard lock(mutex);
        // Without a dialog there is nothing to answer, so a second press is ignored.
        if (screen.shows != ScreenState::Shows::Consent) {
            return;
        }
        screen = {.number = screen.number};
        listener = std::move(dialogListener);
    }
    const Consent answer{
        .zone = settings.consentZone,
        .status = allow ? ConsentStatus::Personalized : ConsentStatus::NonPersonalized,
        .authorization = allow ? ConsentAuthorization::Authorized : ConsentAuthorization::Denied};
    thread.Post([listener, answer] { listener->OnConsentFormClosed(answer); });
}

void SimulatedAdSdk::RequestConsentInfoUpdate(const std::string& appKey,
                                              std::shared_ptr<ConsentInfoListener> listener) {
    // Decided at the time of the request; settings changed while it is pending don't alter the
    // answer.
    const bool fails = settings.consentInfoFails || appKey.empty();
    // Only the zone is filled in. Status and authorization stay Unknown, as the user hasn't
    // answered yet.
    const Consent known{.zone = settings.consentZone};
    After(settings.consentSeconds, [listener = std::move(listener), fails, known] {
        if (fails) {
            listener->OnFailedToUpdateConsentInfo({"the consent information could not be read"});
        } else {
            listener->OnConsentInfoUpdated(known);
        }
    });
}

bool SimulatedAdSdk::ShouldShowConsentDialog() {
    // Outside any consent zone no dialog is due, whatever the setting says.
    return settings.shouldShowConsentDialog && settings.consentZone != ConsentZone::None;
}

std::unique_ptr<ConsentForm> SimulatedAdSdk::CreateForm(std::shared_ptr<ConsentFormListener> listener) {
    return std::make_unique<Form>(*this, std::move(listener));
}

void SimulatedAdSdk::SetRewardedVideoCallbacks(std::shared_ptr<RewardedVideoListener> listener) {
    // A report already under way has its own shared copy, so the listener being replaced lives
    // until that call returns.
    const std::lock_guard lock(mutex);
    rewardedVideo = std::move(listener);
}
void SimulatedAdSdk::SetBannerCallbacks(std::shared_ptr<BannerListener> listener) {
    const std::lock_guard lock(mutex);
    banner = std::move(listener);
}
void SimulatedAdSdk::SetInterstitialCallbacks(std::shared_ptr<InterstitialListener> listener) {
    const std::lock_guard lock(mutex);
    interstitial = std::move(listener);
}
void SimulatedAdSdk::SetMrecCallbacks(std::shared_ptr<MrecListener> listener) {
    const std::lock_guard lock(mutex);
    mrec = std::move(listener);
}
void SimulatedAdSdk::SetNonSkippableVideoCallbacks(std::shared_ptr<NonSkippableVideoListener> listener) {
    const std::lock_guard lock(mutex);
    nonSkippableVideo = std::move(listener);
}

// The listener calls below run on the SDK thread; the listeners are read under the lock, called outside it.

void SimulatedAdSdk::ReportLoaded(int adType, bool ok) {
    // The lock is released before the call because a listener may call back into the SDK, whose
    // methods take the mutex themselves.
    std::unique_lock lock(mutex);
    if (adType == AdTypes::RewardedVideo) {
        auto listener = rewardedVideo;
        lock.unlock();
        if (listener) {
            ok ? listener->OnRewardedVideoLoaded(false) : listener->OnRewardedVideoFailedToLoad();
        }
    } else if (adType == AdTypes::Interstitial) {
        auto listener = interstitial;
        lock.unlock();
        if (listener) {
            ok ? listener->OnInterstitialLoaded(false) : listener->OnInterstitialFailedToLoad();
        }
    } else if (adType == AdTypes::Banner) {
        auto listener = banner;
        lock.unlock();
        if (listener) {
            ok ? listener->OnBannerLoaded(50, false) : listener->OnBannerFailedToLoad();
        }
    } else if (adType == AdTypes::Mrec) {
        auto listener = mrec;
        lock.unlock();
        if (listener) {
            ok ? listener->OnMrecLoaded(false) : listener->OnMrecFailedToLoad();
        }
    }
}

// Banners and rectangles have no such callback in their listeners, so a failed show of those is
// not reported.
void SimulatedAdSdk::ReportShowFailed(int adType) {
    std::unique_lock lock(mutex);
    if (adType == AdTypes::RewardedVideo) {
        auto listener = rewardedVideo;
        lock.unlock();
        if (listener) {
            listener->OnRewardedVideoShowFailed();
        }
    } else if (adType == AdTypes::Interstitial) {
        auto listener = interstitial;
        lock.unlock();
        if (listener) {
            listener->OnInterstitialShowFailed();
        }
    }
}

void SimulatedAdSdk::ReportShown(int adType) {
    std::unique_lock lock(mutex);
    if (adType == AdTypes::RewardedVideo) {
        auto listener = rewardedVideo;
        lock.unlock();
        if (listener) {
            listener->OnRewardedVideoShown();
        }
    } else if (adType == AdTypes::Interstitial) {
        auto listener = interstitial;
        lock.unlock();
        if (listener) {
            listener->OnInterstitialShown();
        }
    } else if (adType == AdTypes::Banner) {
        auto listener = banner;
        lock.unlock();
        if (listener) {
            listener->OnBannerShown();
        }
    } else if (adType == AdTypes::Mrec) {
        auto listener = mrec;
        lock.unlock();
        if (listener) {
            listener->OnMrecShown();
        }
    }
}

void SimulatedAdSdk::ReportFinished(int adType) {
    std::unique_lock lock(mutex);
    // Only the rewarded listener is told of a finish; the interstitial one has no callback for it.
    if (adType == AdTypes::RewardedVideo) {
        auto listener = rewardedVideo;
        // Read when the clip ends, so a reward changed during the video is the one paid out.
        const double amount = settings.rewardAmount;
        const std::string name = settings.rewardName;
        lock.unlock();
        if (listener) {
            listener->OnRewardedVideoFinished(amount, name);
        }
    }
}

void SimulatedAdSdk::ReportClosed(int adType, bool finished) {
    std::unique_lock lock(mutex);
    if (adType == AdTypes::RewardedVideo) {
        auto listener = rewardedVideo;
        lock.unlock();
        if (listener) {
            listener->OnRewardedVideoClosed(finished);
        }
    } else if (adType == AdTypes::Interstitial) {
        auto listener = interstitial;
        lock.unlock();
        if (listener) {
            // This callback carries no finished flag, so an interstitial closed early reports the
            // same as one watched to the end.
            listener->OnInterstitialClosed();
        }
    }
}

}  // namespace brindlemoor::ads
