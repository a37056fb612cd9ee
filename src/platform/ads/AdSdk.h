#pragma once

#include <memory>
#include <string>

namespace brindlemoor::ads {

// The ad-type codes of the mediation SDK; both video kinds share one code.
namespace AdTypes {
inline constexpr int Interstitial = 3;
inline constexpr int Banner = 4;
inline constexpr int RewardedVideo = 128;
inline constexpr int NonSkippableVideo = 128;
inline constexpr int Mrec = 512;
}  // namespace AdTypes

enum class SdkLogLevel { None = 0, Debug = 1, Verbose = 2 };

// A consent record of the consent manager.
enum class ConsentZone { Unknown, None, Gdpr, Ccpa };
enum class ConsentStatus { Unknown, NonPersonalized, PartlyPersonalized, Personalized };
enum class ConsentAuthorization { Unknown, Denied, Authorized };

struct Consent {
    ConsentZone zone = ConsentZone::Unknown;
    ConsentStatus status = ConsentStatus::Unknown;
    ConsentAuthorization authorization = ConsentAuthorization::Unknown;
};

struct ConsentError {
    std::string reason;
};

// Listeners of each ad kind. The SDK calls them on threads of its own.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewardedVideoLoaded(bool precache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoExpired() = 0;
    virtual void OnRewardedVideoClicked() = 0;
};

class BannerListener {
public:
    virtual ~BannerListener() = default;
    virtual void OnBannerLoaded(int height, bool precache) = 0;
    virtual void OnBannerFailedToLoad() = 0;
    virtual void OnBannerShown() = 0;
    virtual void OnBannerClicked() = 0;
    virtual void OnBannerExpired() = 0;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void OnInterstitialLoaded(bool precache) = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
    virtual void OnInterstitialShowFailed() = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialExpired() = 0;
};

class MrecListener {
public:
    virtual ~MrecListener() = default;
    virtual void OnMrecLoaded(bool precache) = 0;
    virtual void OnMrecFailedToLoad() = 0;
    virtual void OnMrecShown() = 0;
    virtual void OnMrecClicked() = 0;
    virtual void OnMrecExpired() = 0;
};

class NonSkippableVideoListener {
public:
    virtual ~NonSkippableVideoListener() = default;
    virtual void OnNonSkippableVideoLoaded(bool precache) = 0;
    virtual void OnNonSkippableVideoFailedToLoad() = 0;
    virtual void OnNonSkippableVideoShowFailed() = 0;
    virtual void OnNonSkippableVideoShown() = 0;
    virtual void OnNonSkippableVideoFinished() = 0;
    virtual void OnNonSkippableVideoClosed(bool finished) = 0;
    virtual void OnNonSkippableVideoExpired() = 0;
};

class ConsentInfoListener {
public:
    virtual ~ConsentInfoListener() = default;
    virtual void OnConsentInfoUpdated(const Consent& consent) = 0;
    virtual void OnFailedToUpdateConsentInfo(const ConsentError& error) = 0;
};

class ConsentFormListener {
public:
    virtual ~ConsentFormListener() = default;
    virtual void OnConsentFormLoaded() = 0;
    virtual void OnConsentFormError(const ConsentError& error) = 0;
    virtual void OnConsentFormOpened() = 0;
    virtual void OnConsentFormClosed(const Consent& consent) = 0;
};

// A consent dialog: Load() it, and once its listener heard it loaded, ShowAsDialog().
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void Load() = 0;
    virtual void ShowAsDialog() = 0;
};

// The consent manager of the SDK. Listeners are shared so an answer that comes late finds them alive.
class ConsentManager {
public:
    virtual ~ConsentManager() = default;
    virtual void RequestConsentInfoUpdate(const std::string& appKey,
                                          std::shared_ptr<ConsentInfoListener> listener) = 0;
    // TRUE, FALSE or UNKNOWN in the SDK; only a plain yes counts.
    virtual bool ShouldShowConsentDialog() = 0;
    virtual std::unique_ptr<ConsentForm> CreateForm(std::shared_ptr<ConsentFormListener> listener) = 0;
};

// The advertising mediation SDK: the operations the game calls. Calls come from the main thread;
// listeners are called on the SDK's own threads, and the listeners registered stay registered
// (shared) until replaced. `Initialize` may throw to say it could not initialise.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void SetLogLevel(SdkLogLevel level) = 0;
    virtual void SetTesting(bool testing) = 0;
    virtual void SetChildDirectedTreatment(bool childDirected) = 0;
    virtual void DisableLocationPermissionCheck() = 0;
    virtual void DisableNetwork(const std::string& network) = 0;
    virtual void SetAutoCache(int adTypes, bool autoCache) = 0;
    virtual void Initialize(const std::string& appKey, int adTypes, bool hasConsent) = 0;
    virtual bool IsLoaded(int adTypes) = 0;
    virtual void UpdateConsent(const Consent& consent) = 0;
    virtual void Cache(int adTypes) = 0;
    // Whether the SDK took the request; the ad's own callbacks tell the rest.
    virtual bool Show(int adTypes) = 0;
    virtual void Hide(int adTypes) = 0;

    virtual void SetRewardedVideoCallbacks(std::shared_ptr<RewardedVideoListener> listener) = 0;
    virtual void SetBannerCallbacks(std::shared_ptr<BannerListener> listener) = 0;
    virtual void SetInterstitialCallbacks(std::shared_ptr<InterstitialListener> listener) = 0;
    virtual void SetMrecCallbacks(std::shared_ptr<MrecListener> listener) = 0;
    virtual void SetNonSkippableVideoCallbacks(std::shared_ptr<NonSkippableVideoListener> listener) = 0;

    virtual ConsentManager& GetConsentManager() = 0;
};

}  // namespace brindlemoor::ads
