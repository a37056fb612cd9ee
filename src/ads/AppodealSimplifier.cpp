/*
 * Owns the process-wide ad SDK, brings it up from the config and manages the player's data
 * consent. Placements call Initialize, which tries the SDK setup, retries it on later frames after
 * a failure, and then may request consent. Consent answers arrive on SDK threads and pass through
 * PostToFrameLoop before they touch the shared State, after which SetConsent stores the decision
 * and tells the SDK. UseFrameLoop has to supply the engine's door first, since the posted work
 * travels through it.
 */
#include "ads/AppodealSimplifier.h"

#include <ctime>
#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include "ads/AppodealEvents.h"
#include "ads/AppodealSimplifierConfigInitializer.h"
#include "data/prefs/PlayerPrefsExBool.h"
#include "data/prefs/PlayerPrefsExDateTime.h"
#include "platform/ads/NoneAdSdk.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/Waits.h"

namespace brindlemoor::ads {
namespace {

struct State {
    // Both preferences are optional so that they are created at first use and ResetForTests can
    // drop them.
    std::optional<data::PlayerPrefsExDateTime> consentDate;
    std::optional<data::PlayerPrefsExBool> consent;
    // Limits RequestConsentIfNeeded to one request per run of the game.
    bool consentAskedInCurrentSession = false;
    bool initialized = false;
    // True while a retry is queued for the next frame, so failures cannot pile up several retries.
    bool retryPending = false;
    // Failed attempts in a row; success sets it back to zero.
    int failures = 0;
    std::shared_ptr<AdSdk> sdk;
    // Points into the object that `sdk` owns, so the two may only change together, in UseSdk.
    SimulatedAdSdk* simulated = nullptr;  // the same SDK when it is the simulated one
    // Owned here from its creation until its close is handled, because it has to outlive the
    // asynchronous load.
    std::unique_ptr<ConsentForm> form;
    // Empty means the system clock.
    std::function<data::DateTime()> now;
    std::mutex doorMutex;  // the door is the one thing other threads read
    core::MainThreadDoor frameLoop;
    const engine::Engine* clockEngine = nullptr;  // whose frames move the SDK's clock
    std::uint64_t clockGeneration = 0;            // a hook of an earlier engine or test does nothing
};

State& Get() {
    // A function-local static is created at the first call, and C++ guarantees this happens once
    // even with several threads.
    static State state;
    return state;
}

data::PlayerPrefsExDateTime& ConsentDate() {
    State& state = Get();
    if (!state.consentDate) {
        // Saved dates are found by this exact key, so its spelling must not change. The default is
        // the earliest date, which never counts as today.
        state.consentDate.emplace("Appodeal-Conset-Request-Date", data::MinDateTime);
    }
    return *state.consentDate;
}

data::PlayerPrefsExBool& ConsentPref() {
    State& state = Get();
    if (!state.consent) {
        // False until an answer is stored, so a first start initializes the SDK without consent.
        state.consent.emplace("Appodeal-Consent", false);
    }
    return *state.consent;
}

void Line(const std::string& text) {
    log::Info(text);
}

data::DateTime Now() {
    State& state = Get();
    if (state.now) {
        return state.now();
    }
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::tm LocalDate(data::DateTime when) {
    // Straight from the seconds: the earliest date, the default, is out of the system clock's range.
    const auto seconds = static_cast<std::time_t>(when.time_since_epoch().count());
    std::tm local{};
    // The re-entrant form fills the caller's own struct, while localtime returns a shared one that
    // another thread could overwrite.
    localtime_r(&seconds, &local);
    return local;
}

// Declared ahead because it and RetryNextFrame call each other.
void TryInitialize();

tasks::Task<> RetryNextFrame() {
    co_await tasks::NextFrame();
    // Cleared before the attempt: if it fails again, TryInitialize must find the flag down to
    // queue the next retry, or the chain would stop after one.
    Get().retryPending = false;
    TryInitialize();
}

// Builds the mask of ad kinds, passes the options to the SDK and initializes it. `initialized` is
// set only once all of that has returned, so a std::exception at any step leaves it false, and the
// next attempt goes through the whole sequence again.
void TryInitialize() {
    State& state = Get();
    if (state.initialized) {
        return;
    }
    try {
        const AppodealSimplifierConfig& config = AppodealSimplifier::Config();
        int mask = 0;
        // Either video setting adds the same RewardedVideo bit. With rewarded video and banner on,
        // the mask is RewardedVideo | Banner.
        if (config.EnableRewardedVideo || config.EnableNonSkippableVideo) {
            mask |= AdTypes::RewardedVideo;
        }
        if (config.EnableInterstitial) {
            mask |= AdTypes::Interstitial;
        }
        if (config.EnableMREC) {
            mask |= AdTypes::Mrec;
        }
        if (config.EnableBanner) {
            mask |= AdTypes::Banner;
        }
        const bool hasConsent = ConsentPref().Value();
        if (config.debug) {
            Line("Appodeal initialization mask=" + std::to_string(mask) +
                 ", consent=" + FlagText(hasConsent));
            Line("Appodeal initialization Appodeal.REWARDED_VIDEO=" + FlagText(config.EnableRewardedVideo));
            Line("Appodeal initialization Appodeal.NON_SKIPPABLE_VIDEO=" +
                 FlagText(config.EnableNonSkippableVideo));
            Line("Appodeal initialization Appodeal.INTERSTITIAL=" + FlagText(config.EnableInterstitial));
            Line("Appodeal initialization Appodeal.MREC=" + FlagText(config.EnableMREC));
            Line("Appodeal initialization Appodeal.BANNER=" + FlagText(config.EnableBanner));
        }
        AdSdk& sdk = AppodealSimplifier::Sdk();
        // Without `debug` the SDK stays silent, whatever appodealLogLevel says.
        sdk.SetLogLevel(config.debug ? config.appodealLogLevel : SdkLogLevel::None);
        sdk.SetTesting(config.appodealTesting);
        if (config.setChildDirectedTreatment) {
            sdk.SetChildDirectedTreatment(true);
        }
        if (!config.locationPermissionCheck) {
            sdk.DisableLocationPermissionCheck();
        }
        const std::vector<std::string>& names = AppodealSimplifierConfig::NetworkNames();
        // The flags in config.networks go by position with NetworkNames(), so both must keep the
        // same order and length. A false flag disables the network.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!config.networks[i]) {
                sdk.DisableNetwork(names[i]);
            }
        }
        // The options and auto-cache settings go in before Initialize, so that the SDK starts with
        // them in place.
        AppodealSimplifier::SetupAutoCache();
        sdk.Initialize(config.appodealApiKeyAndroid, mask, hasConsent);
        state.initialized = true;
        // A single failure followed by success writes no line here; two failures write "after 2
        // failed attempts".
        if (state.failures > 1) {
            log::Info("Appodeal initialized after " + std::to_string(state.failures) + " failed attempts");
        }
        state.failures = 0;
        if (config.debug) {
            Line("Appodeal Initialized");
        }
    } catch (const std::exception& error) {
        // Once, then rarely: a failure that lasts would otherwise write two lines a frame.
        ++state.failures;
        // The first failure is logged in full, then only counts that are multiples of
        // FailureLogEvery.
        if (state.failures == 1) {
            log::Error("Appodeal is not initialized, exception triggered");
            log::Error(error.what());
        } else if (state.failures % AppodealSimplifier::FailureLogEvery == 0) {
            log::Error("Appodeal is not initialized, exception triggered (" + std::to_string(state.failures) +
                       " attempts failed): " + error.what());
        }
        // Placements can call in again while a retry is queued. Without this check each failed
        // call would start a retry chain of its own.
        if (!state.retryPending) {
            state.retryPending = true;
            tasks::ForgetUnowned(RetryNextFrame(), "AppodealSimplifier");
        }
    }
}

// Hears the consent manager and its form on the SDK's threads: it logs there and hands the rest to
// the frame loop. It knows `debug` from its creation, so it reads nothing shared.
class ConsentListener final : public ConsentInfoListener, public ConsentFormListener {
public:
    explicit ConsentListener(bool debugLines) : debug(debugLines) {}

    void OnConsentInfoUpdated(const Consent& consent) override {
        if (debug) {
            Line("Appodeal ConsentManagerListener.onConsentInfoUpdated, value = " +
                 FlagText(AppodealSimplifier::IsDataCollectingAllowed(consent)));
        }
        // The captured shared pointer keeps the listener alive until the posted work has run, and
        // the consent is copied because the work runs after this callback.
        AppodealSimplifier::PostToFrameLoop([this_ = Self(), consent] { this_->InfoUpdated(consent); });
    }

    // The stored consent stays as it was. The session flag stays set as well, so
    // RequestConsentIfNeeded does not ask again in this run.
    void OnFailedToUpdateConsentInfo(const ConsentError& error) override {
        if (debug) {
            log::Error("Appodeal ConsentManagerListener.onFailedToUpdateConsentInfo, reason=" + error.reason);
        }
    }

    void OnConsentFormLoaded() override {
        if (debug) {
            Line("Appodeal ConsentFormListener.onConsentFormLoaded");
        }
        AppodealSimplifier::PostToFrameLoop([] {
            State& state = Get();
            // The form may have been dropped between the post and this frame.
            if (state.form) {
                state.form->ShowAsDialog();
                // The date is saved when the form is shown, not when consent information is
                // requested, so a day without a form does not count as asked.
                ConsentDate().SetValue(Now());
            }
        });
    }

    void OnConsentFormError(const ConsentError& error) override {
        if (debug) {
            log::Error("Appodeal ConsentFormListener.onConsentFormError, reason=" + error.reason);
        }
    }

    void OnConsentFormOpened() override {
        if (debug) {
            Line("Appodeal ConsentFormListener.onConsentFormOpened");
        }
    }

    void OnConsentFormClosed(const Consent& consent) override {
        if (debug) {
            Line("Appodeal ConsentFormListener.onConsentFormClosed, value = " +
                 FlagText(AppodealSimplifier::IsDataCollectingAllowed(consent)));
        }
        AppodealSimplifier::PostToFrameLoop([consent] {
            // Since this is posted, the form is destroyed on the frame loop and not inside its own
            // callback.
            Get().form.reset();
            AppodealSimplifier::SetConsent(consent);
        });
    }

    // Must be called before the listener is handed out, because Self() returns null until then.
    // The reference is weak: a shared one would make the listener own itself and never be freed.
    void Keep(std::shared_ptr<ConsentListener> self) { weakSelf = self; }

private:
    std::shared_ptr<ConsentListener> Self() const { return weakSelf.lock(); }

    void InfoUpdated(const Consent& consent) {
        // The known consent is stored first, so it counts even if no form follows or the player
        // never closes it.
        AppodealSimplifier::SetConsent(consent);
        AdSdk& sdk = AppodealSimplifier::Sdk();
        // The force setting brings up the form even when the manager sees no need for it.
        if (sdk.GetConsentManager().ShouldShowConsentDialog() ||
            AppodealSimplifier::Config().support_GDPR_CCPA_Force) {
            State& state = Get();
            // Stored before Load, because OnConsentFormLoaded shows whatever form it finds in the
            // state.
            state.form = sdk.GetConsentManager().CreateForm(Self());
            state.form->Load();
        }
    }

    bool debug;
    std::weak_ptr<ConsentListener> weakSelf;
};

}  // namespace

const AppodealSimplifierConfig& AppodealSimplifier::Config() {
    return AppodealSimplifierConfigInitializer::Config();
}

// Can be called repeatedly, as the placements do: setup is skipped once it has succeeded. The
// consent check runs at each call, even after a failed setup, and relies on RequestConsentIfNeeded
// to hold back repeats.
void AppodealSimplifier::Initialize() {
    if (!IsInitilized()) {
        ForceInitialize();
    }
    const AppodealSimplifierConfig& config = Config();
    if (config.support_GDPR_CCPA && config.support_GDPR_CCPA_OnInitialize) {
        RequestConsentIfNeeded();
    }
}

void AppodealSimplifier::ForceInitialize() {
    // Written whether or not `debug` is on, unlike the next line.
    Line("AppodealSimplifier ForceInitialize called raw");
    const bool debug = AppodealSimplifier::DebugLines();
    if (debug) {
        Line("AppodealSimplifier ForceInitialize called");
    }
    if (IsInitilized()) {
        if (debug) {
            Line("Appodeal already initialized, ignoring second initialization");
        }
        return;
    }
    TryInitialize();
}

// Runs during initialization and again after each consent change. Kinds that are not enabled are
// left untouched.
void AppodealSimplifier::SetupAutoCache() {
    const AppodealSimplifierConfig& config = Config();
    AdSdk& sdk = Sdk();
    if (config.EnableRewardedVideo) {
        sdk.SetAutoCache(AdTypes::RewardedVideo, config.AutoCacheRewardedVideo);
    }
    if (config.EnableInterstitial) {
        sdk.SetAutoCache(AdTypes::Interstitial, config.AutoCacheInterstitial);
    }
    if (config.EnableNonSkippableVideo) {
        sdk.SetAutoCache(AdTypes::NonSkippableVideo, config.AutoCacheNonSkippableVideo);
    }
    if (config.EnableBanner) {
        sdk.SetAutoCache(AdTypes::Banner, config.AutoCacheBanner);
    }
    if (config.EnableMREC) {
        sdk.SetAutoCache(AdTypes::Mrec, config.AutoCacheMREC);
    }
}

bool AppodealSimplifier::IsCached(int adType) {
    // The SDK is not asked before it is initialized, so placements simply see no ad until then.
    if (!IsInitilized()) {
        return false;
    }
    if (AppodealSimplifier::DebugLines()) {
        Line("Appodeal.isLoaded(" + std::to_string(adType) + ")");
    }
    return Sdk().IsLoaded(adType);
}

bool AppodealSimplifier::IsInitilized() {
    return Get().initialized;
}

bool AppodealSimplifier::IsDataCollectingAllowed(const Consent& consent) {
    // One condition is enough. A player inside a consent zone with a status other than
    // Personalized is still allowed if the authorization is Authorized.
    return consent.zone == ConsentZone::None || consent.status == ConsentStatus::Personalized ||
           consent.authorization == ConsentAuthorization::Authorized;
}

bool AppodealSimplifier::StoredConsent() {
    return ConsentPref().Value();
}

void AppodealSimplifier::RequestConsentIfNeeded() {
    const bool debug = AppodealSimplifier::DebugLines();
    if (debug) {
        Line("Appodeal.RequestConsentIfNeeded");
    }
    if (Get().consentAskedInCurrentSession) {
        return;
    }
    std::string outcome;
    // The force setting lifts the once-a-day limit but not the check for a granted consent below.
    // If the player saw the form this morning and refused, a restart in the afternoon asks again
    // only with force on.
    if (IsAskedConsentToday() && !Config().support_GDPR_CCPA_Force) {
        outcome = "Appodeal.RequestConsentIfNeeded already asked today. Will try tomorrow";
    } else if (ConsentPref().Value()) {
        outcome = "Consent already granted.";
    } else {
        AskConsent();
        return;
    }
    if (debug) {
        Line(outcome);
    }
}

void AppodealSimplifier::AskConsent() {
    const bool debug = AppodealSimplifier::DebugLines();
    if (debug) {
        Line("Appodeal AskConsent");
    }
    // Set before the request, so further Initialize calls do not ask again while the answer is on
    // its way.
    Get().consentAskedInCurrentSession = true;
    auto listener = std::make_shared<ConsentListener>(debug);
    // The listener needs its own pointer before the manager can call it.
    listener->Keep(listener);
    Sdk().GetConsentManager().RequestConsentInfoUpdate(Config().appodealApiKeyAndroid, listener);
}

void AppodealSimplifier::SetConsent(const Consent& newConsent) {
    const bool allowed = IsDataCollectingAllowed(newConsent);
    if (AppodealSimplifier::DebugLines()) {
        Line("Appodeal.updateConsent = " + FlagText(allowed));
    }
    // Only the yes or no is stored, and the next start passes it to the SDK's Initialize; the
    // running SDK gets the full consent.
    ConsentPref().SetValue(allowed);
    Sdk().UpdateConsent(newConsent);
    SetupAutoCache();
}

bool AppodealSimplifier::IsAskedConsentToday() {
    const std::tm asked = LocalDate(ConsentDate().Value());
    const std::tm today = LocalDate(Now());
    // Compares calendar days in local time, not elapsed hours: asked at 23:50, the player may be
    // asked again at 00:10, twenty minutes later. The year is needed because tm_yday repeats every
    // year.
    return asked.tm_year == today.tm_year && asked.tm_yday == today.tm_yday;
}

AdSdk& AppodealSimplifier::Sdk() {
    State& state = Get();
    // Created at first use, so an SDK given to UseSdk earlier is kept and the configured one is
    // not made.
    if (!state.sdk) {
        const AppodealSimplifierConfig& config = Config();
        if (config.sdk == AppodealSimplifierConfig::Sdk::Simulated) {
            UseSdk(std::make_shared<SimulatedAdSdk>(config.simulated));
        } else {
            UseSdk(std::make_shared<NoneAdSdk>());
        }
    }
    return *state.sdk;
}

void AppodealSimplifier::UseSdk(std::shared_ptr<AdSdk> sdk) {
    State& state = Get();
    state.sdk = std::move(sdk);
    // Null for any other SDK and for a null pointer, in which case the frame hook has no clock to
    // advance.
    state.simulated = dynamic_cast<SimulatedAdSdk*>(state.sdk.get());
}

void AppodealSimplifier::UseFrameLoop(engine::Engine& engine) {
    State& state = Get();
    core::MainThreadDoor door = engine.MainThread();
    {
        const std::lock_guard lock(state.doorMutex);
        // An engine at the address of one that is gone has a new door; the old one is closed.
        if (state.clockEngine == &engine && state.frameLoop.IsOpen()) {
            return;
        }
        state.frameLoop = std::move(door);
    }
    state.clockEngine = &engine;
    // Each registration gets a new number. After a second engine takes number 2, the first
    // engine's hook compares 2 with its own 1 and does nothing, so the clock is not advanced
    // twice.
    engine.AddUpdateHook([generation = ++state.clockGeneration](const core::FrameTime& time) {
        State& now = Get();
        if (now.clockGeneration == generation && now.simulated != nullptr) {
            // Unscaled time keeps simulated ads running at normal speed while the game is paused
            // or slowed.
            now.simulated->AdvanceClock(time.unscaledDeltaTime);
        }
    });
}

bool AppodealSimplifier::PostToFrameLoop(std::function<void()> work) {
    State& state = Get();
    core::MainThreadDoor door;
    {
        const std::lock_guard lock(state.doorMutex);
        // The door is copied under the lock and used after it is released, so posting never holds
        // up UseFrameLoop or another thread.
        door = state.frameLoop;
    }
    return door.Post(std::move(work));
}

void AppodealSimplifier::ResetForTests() {
    ResetAppodealEventsForTests();
    State& state = Get();
    // The form goes before the SDK whose consent manager created it.
    state.form.reset();
    UseSdk(nullptr);
    state.consentDate.reset();
    state.consent.reset();
    state.consentAskedInCurrentSession = false;
    state.initialized = false;
    state.retryPending = false;
    state.failures = 0;
    state.now = nullptr;
    {
        const std::lock_guard lock(state.doorMutex);
        state.frameLoop = {};
    }
    state.clockEngine = nullptr;
    // Silences hooks still registered with an earlier engine, so they cannot move the next test's
    // clock.
    ++state.clockGeneration;
    AppodealSimplifierConfigInitializer::ResetForTests();
}

// Replaces the time used for the once-a-day consent check; an empty function brings back the
// system clock.
void AppodealSimplifier::SetClockForTests(std::function<data::DateTime()> now) {
    Get().now = std::move(now);
}

}  // namespace brindlemoor::ads
