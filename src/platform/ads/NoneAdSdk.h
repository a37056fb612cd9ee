/*
 * Implements the whole ad interface with empty bodies and fixed answers, so the game can make the
 * same calls when there are no ads. One object plays both the SDK and its consent manager.
 */
#pragma once

#include "platform/ads/AdSdk.h"

namespace brindlemoor::ads {

// The SDK of a build without ads: it accepts every call, loads nothing, refuses every show and
// never calls a listener back.
class NoneAdSdk : public AdSdk, private ConsentManager {
public:
    void SetLogLevel(SdkLogLevel) override {}
    void SetTesting(bool) override {}
    void SetChildDirectedTreatment(bool) override {}
    void DisableLocationPermissionCheck() override {}
    void DisableNetwork(const std::string&) override {}
    void SetAutoCache(int, bool) override {}
    void Initialize(const std::string&, int, bool) override {}
    bool IsLoaded(int) override { return false; }
    void UpdateConsent(const Consent&) override {}
    void Cache(int) override {}
    // False says the request was not taken, so the caller has no callbacks to wait for.
    bool Show(int) override { return false; }
    void Hide(int) override {}

    void SetRewardedVideoCallbacks(std::shared_ptr<RewardedVideoListener>) override {}
    void SetBannerCallbacks(std::shared_ptr<BannerListener>) override {}
    void SetInterstitialCallbacks(std::shared_ptr<InterstitialListener>) override {}
    void SetMrecCallbacks(std::shared_ptr<MrecListener>) override {}
    void SetNonSkippableVideoCallbacks(std::shared_ptr<NonSkippableVideoListener>) override {}

    // The consent base is private, so outside code reaches the consent calls only through this
    // reference.
    ConsentManager& GetConsentManager() override { return *this; }

private:
    void RequestConsentInfoUpdate(const std::string&, std::shared_ptr<ConsentInfoListener>) override {}
    // Always no, so a caller that asks first never gets as far as a form.
    bool ShouldShowConsentDialog() override { return false; }
    std::unique_ptr<ConsentForm> CreateForm(std::shared_ptr<ConsentFormListener>) override;
};

}  // namespace brindlemoor::ads
