#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/ads/SdkThread.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/rx/Subscription.h"

namespace brindlemoor::ads {

// How the simulated SDK behaves.
struct SimulatedAdSettings {
    struct Loading {
        double seconds = 1;
        bool fails = false;
    };
    // By ad-type code (3, 4, 128, 512); a type not listed loads after a second.
    std::map<int, Loading> loading;
    double videoSeconds = 5;
    bool refuseShow = false;                  // Show answers false
    bool failShow = false;                    // Show answers true, then reports that showing failed
    std::optional<double> closeEarlySeconds;  // a shown video closes by itself, unfinished, after this
    double rewardAmount = 1;                  // what the finished callback reports
    std::string rewardName = "reward";
    ConsentZone consentZone = ConsentZone::Gdpr;
    double consentSeconds = 0.5;  // the consent manager's answers and the form's loading
    bool consentInfoFails = false;
    bool shouldShowConsentDialog = true;
};

// A desktop stand-in for the ad SDK. Ads load on its clock after the configured delay,
// or fail to; a shown video or interstitial covers the screen (ScreenState, which a view of the game
// draws) until the player closes it (PressClose) and is reported shown, finished with its reward once
// its time has run, and closed with whether it had finished. The consent manager answers after a
// delay with the configured zone, and its dialog closes with the player's answer (AnswerConsent).
// Every listener is called on the SDK's own thread, in order. Initialising with an empty key throws.
// Its clock is the host's: it moves only with AdvanceClock, which the frame loop calls with the host
// time of each frame, so a run on a simulated clock sees every delay to the frame.
class SimulatedAdSdk final : public AdSdk, private ConsentManager {
public:
    // What covers the screen.
    struct ScreenState {
        enum class Shows { Nothing, Video, Consent };
        Shows shows = Shows::Nothing;
        int adTypes = 0;
        bool finished = false;     // the video ran to its end
        std::uint64_t number = 0;  // counts the screens shown, so a view tells a new one from the last
    };

    explicit SimulatedAdSdk(SimulatedAdSettings settings);
    ~SimulatedAdSdk() override;

    void SetLogLevel(SdkLogLevel) override {}
    void SetTesting(bool) override {}
    void SetChildDirectedTreatment(bool) override {}
    void DisableLocationPermissionCheck() override {}
    void DisableNetwork(const std::string&) override {}
    void SetAutoCache(int adTypes, bool autoCache) override;
    void Initialize(const std::string& appKey, int adTypes, bool hasConsent) override;
    bool IsLoaded(int adTypes) override;
    void UpdateConsent(const Consent& consent) override;
    void Cache(int adTypes) override;
    bool Show(int adTypes) override;
    void Hide(int adTypes) override;

    void SetRewardedVideoCallbacks(std::shared_ptr<RewardedVideoListener> listener) override;
    void SetBannerCallbacks(std::shared_ptr<BannerListener> listener) override;
    void SetInterstitialCallbacks(std::shared_ptr<InterstitialListener> listener) override;
    void SetMrecCallbacks(std::shared_ptr<MrecListener> listener) override;
    void SetNonSkippableVideoCallbacks(std::shared_ptr<NonSkippableVideoListener> listener) override;

    ConsentManager& GetConsentManager() override { return *this; }

    // The player's side, from the view (main thread).
    ScreenState Screen() const;
    void PressClose();
    void AnswerConsent(bool allow);

    // Main thread: how it behaves from the next load, show or dialog on.
    const SimulatedAdSettings& Settings() const { return settings; }
    void SetSettings(SimulatedAdSettings value);
    std::optional<Consent> LastConsent() const;
    // Main thread: moves the SDK's clock on by `seconds` of host time. What falls due happens at its
    // time, its listener calls made before the next one is due, and the call returns once every
    // listener call made so far (those of PressClose, say) is done.
    void AdvanceClock(double seconds);
    // The SDK's time, in seconds since it was made.
    double Now() const { return clock.Now(); }

private:
    class Form;

    void RequestConsentInfoUpdate(const std::string& appKey,
                                  std::shared_ptr<ConsentInfoListener> listener) override;
    bool ShouldShowConsentDialog() override;
    std::unique_ptr<ConsentForm> CreateForm(std::shared_ptr<ConsentFormListener> listener) override;

    // With the lock held.
    void StartLoadingLocked(int adType);
    void EndShowLocked(bool finished);
    void After(double seconds, std::function<void()> onSdkThread);
    // A timer that fell due, on the advancing thread: runs its call on the SDK thread.
    void RunDue(std::uint64_t timer, std::function<void()> onSdkThread);
    // Listener calls, on the SDK thread.
    void ReportLoaded(int adType, bool loaded);
    void ReportShowFailed(int adType);
    void ReportShown(int adType);
    void ReportFinished(int adType);
    void ReportClosed(int adType, bool finished);

    SimulatedAdSettings settings;
    rx::ManualTimerScheduler clock;
    double hostSeconds = 0;  // summed host time; the clock runs a microsecond ahead of its rounding
    mutable std::mutex mutex;
    bool initialized = false;
    std::map<int, bool> autoCache;
    std::map<int, bool> loaded;
    std::map<int, bool> loading;
    ScreenState screen;
    std::uint64_t showNumber = 0;  // the show whose timers may still end it
    std::shared_ptr<ConsentFormListener> dialogListener;
    std::optional<Consent> lastConsent;
    std::shared_ptr<RewardedVideoListener> rewardedVideo;
    std::shared_ptr<BannerListener> banner;
    std::shared_ptr<InterstitialListener> interstitial;
    std::shared_ptr<MrecListener> mrec;
    std::shared_ptr<NonSkippableVideoListener> nonSkippableVideo;
    std::uint64_t nextTimer = 0;
    std::map<std::uint64_t, rx::Subscription> timers;  // pending; each leaves when it has fired
    SdkThread thread;                                  // last: joined first, while the rest still exists
};

}  // namespace brindlemoor::ads
