#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSdk.h"
#include "platform/ads/SimulatedAdSdk.h"

namespace brindlemoor::ads {

// The settings asset was not there.
class AppodealSimplifierConfigNotFound : public std::runtime_error {
public:
    AppodealSimplifierConfigNotFound() : std::runtime_error("AppodealSimplifier config was not found") {}
};

// A field of the settings that cannot be read: the message names it.
class AppodealSimplifierConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The ad wrapper's settings, the asset "Appodeal-Simplifier-Settings". Fields keep the values of a
// new asset unless the asset sets them; `sdk` chooses the SDK behind the wrapper on this desktop
// build ("none" or "simulated", whose behaviour the `simulated` block sets).
struct AppodealSimplifierConfig {
    static constexpr const char* AssetName = "Appodeal-Simplifier-Settings";
    // The networks in the order they are switched, with their SDK names.
    static const std::vector<std::string>& NetworkNames();

    enum class Sdk { None, Simulated };

    std::string appodealApiKeyAndroid;
    std::string appodealApiKeyIOS;
    bool appodealTesting = true;
    SdkLogLevel appodealLogLevel = SdkLogLevel::Verbose;
    bool debug = true;
    bool EnableBanner = true;
    bool EnableMREC = true;
    bool EnableRewardedVideo = true;
    bool EnableInterstitial = true;
    bool EnableNonSkippableVideo = true;
    bool AutoCacheBanner = true;
    bool AutoCacheMREC = true;
    bool AutoCacheRewardedVideo = true;
    bool AutoCacheInterstitial = true;
    bool AutoCacheNonSkippableVideo = true;
    bool setChildDirectedTreatment = true;
    bool support_GDPR_CCPA = true;
    bool support_GDPR_CCPA_OnInitialize = true;
    bool support_GDPR_CCPA_Force = true;
    bool locationPermissionCheck = true;
    // One switch per entry of NetworkNames(), all on in a new asset.
    std::vector<bool> networks = std::vector<bool>(NetworkNames().size(), true);
    std::vector<std::string> placements{"default"};
    Sdk sdk = Sdk::None;
    SimulatedAdSettings simulated;

    const std::string& AppodealAPIKey() const { return appodealApiKeyAndroid; }

    // Reads an asset's JSON; throws AppodealSimplifierConfigError naming a field of the wrong type or
    // an unknown `sdk`.
    static AppodealSimplifierConfig FromJson(const nlohmann::json& json);
};

}  // namespace brindlemoor::ads
