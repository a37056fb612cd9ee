/*
 * Turns the settings asset's JSON into an AppodealSimplifierConfig, field by field. FromJson
 * starts from a config that holds the defaults, and small readers overwrite a value only when its
 * field is present, so an asset can list just what differs. The first bad value throws an
 * AppodealSimplifierConfigError, and no half-read config reaches the caller. ReadSimulated treats
 * the nested `simulated` block the same way, with dotted paths in its messages and milliseconds
 * turned into seconds. Keys that no reader asks for are ignored without an error.
 */
#include "ads/AppodealSimplifierConfig.h"

#include <cmath>

namespace brindlemoor::ads {
namespace {

using nlohmann::json;

// Never returns, so callers need no else or return after it. `field` is the full dotted path: a
// negative simulated.videoMs ends as: the field "simulated.videoMs" must be a number of
// milliseconds, 0 or more.
[[noreturn]] void Wrong(const std::string& field, const std::string& expected) {
    throw AppodealSimplifierConfigError("Appodeal-Simplifier-Settings: the field \"" + field + "\" must be " +
                                        expected);
}

// An absent field leaves `value` as the caller set it, which is how defaults survive. A null is
// present but not a boolean, so it throws. `path` goes only into the message; the lookup uses
// `field` alone.
void ReadBool(const json& object, const std::string& field, bool& value, const std::string& path = {}) {
    if (!object.contains(field)) {
        return;
    }
    if (!object[field].is_boolean()) {
        Wrong(path + field, "true or false");
    }
    value = object[field].get<bool>();
}

// Absent and null behave as in ReadBool. An empty text is a text, so it replaces the default.
void ReadString(const json& object, const std::string& field, std::string& value,
                const std::string& path = {}) {
    if (!object.contains(field)) {
        return;
    }
    if (!object[field].is_string()) {
        Wrong(path + field, "a text");
    }
    value = object[field].get<std::string>();
}

// Milliseconds in the asset, seconds here.
void ReadMilliseconds(const json& object, const std::string& field, double& seconds,
                      const std::string& path) {
    if (!object.contains(field)) {
        return;
    }
    const json& value = object[field];
    // The type test must come first: get<double>() on a text would throw the JSON library's own
    // error instead of one that names the field.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
        Wrong(path + field, "a number of milliseconds, 0 or more");
    }
    // 1500 in the asset becomes 1.5; the division is in double, so 250 gives 0.25 and not 0.
    seconds = value.get<double>() / 1000;
}

// Pairs the keys used inside `loadMs` and `failToLoad` with the SDK's ad type codes, so that both
// fields and the seeding of `loading` cover the same four kinds.
const std::vector<std::pair<std::string, int>>& KindCodes() {
    static const std::vector<std::pair<std::string, int>> kinds{{"rewardedVideo", AdTypes::RewardedVideo},
                                                                {"interstitial", AdTypes::Interstitial},
                                                                {"banner", AdTypes::Banner},
                                                                {"mrec", AdTypes::Mrec}};
    return kinds;
}

SimulatedAdSettings ReadSimulated(const json& block) {
    const std::string path = "simulated.";
    if (!block.is_object()) {
        Wrong("simulated", "an object");
    }
    SimulatedAdSettings settings;
    // Each kind needs an entry before the fields are read: the single-value forms of `loadMs` and
    // `failToLoad` walk the existing entries and would miss a kind without one.
    for (const auto& [name, code] : KindCodes()) {
        settings.loading[code] = {};
    }
    if (block.contains("loadMs")) {
        const json& load = block["loadMs"];
        if (load.is_number()) {
            // One number serves all kinds: the same field is read again for each entry, so 800
            // gives each of them 0.8 seconds.
            for (auto& [code, loading] : settings.loading) {
                ReadMilliseconds(block, "loadMs", loading.seconds, path);
            }
        } else if (load.is_object()) {
            // A kind left out keeps its default: {"banner": 500} sets the banner to 0.5 seconds
            // and leaves the other three alone. The extended path makes an error name
            // simulated.loadMs.banner.
            for (const auto& [name, code] : KindCodes()) {
                ReadMilliseconds(load, name, settings.loading[code].seconds, path + "loadMs.");
            }
        } else {
            Wrong(path + "loadMs", "a number of milliseconds or one per ad kind");
        }
    }
    if (block.contains("failToLoad")) {
        const json& fail = block["failToLoad"];
        // Same two forms as `loadMs`: one switch for all kinds, or an object with a switch per
        // kind.
        if (fail.is_boolean()) {
            for (auto& [code, loading] : settings.loading) {
                loading.fails = fail.get<bool>();
            }
        } else if (fail.is_object()) {
            for (const auto& [name, code] : KindCodes()) {
                ReadBool(fail, name, settings.loading[code].fails, path + "failToLoad.");
            }
        } else {
            Wrong(path + "failToLoad", "true, false or one per ad kind");
        }
    }
    ReadMilliseconds(block, "videoMs", settings.videoSeconds, path);
    ReadBool(block, "refuseShow", settings.refuseShow, path);
    ReadBool(block, "failShow", settings.failShow, path);
    // Unlike the other fields, null is accepted here and means the same as leaving the field out,
    // so closeEarlySeconds keeps its default.
    if (block.contains("closeEarlyMs") && !block["closeEarlyMs"].is_null()) {
        double seconds = 0;
        ReadMilliseconds(block, "closeEarlyMs", seconds, path);
        settings.closeEarlySeconds = seconds;
    }
    if (block.contains("rewardAmount")) {
        if (!block["rewardAmount"].is_number()) {
            Wrong(path + "rewardAmount", "a number");
        }
        settings.rewardAmount = block["rewardAmount"].get<double>();
    }
    ReadString(block, "rewardName", settings.rewardName, path);
    if (block.contains("consentZone")) {
        const json& zone = block["consentZone"];
        // A value that is not a text matches none of the names and so ends in the same error as an
        // unknown zone. The comparison is case-sensitive: "gdpr" is refused.
        const std::string text = zone.is_string() ? zone.get<std::string>() : std::string();
        if (text == "NONE") {
            settings.consentZone = ConsentZone::None;
        } else if (text == "GDPR") {
            settings.consentZone = ConsentZone::Gdpr;
        } else if (text == "CCPA") {
            settings.consentZone = ConsentZone::Ccpa;
        } else if (text == "UNKNOWN") {
            settings.consentZone = ConsentZone::Unknown;
        } else {
            Wrong(path + "consentZone", "\"NONE\", \"GDPR\", \"CCPA\" or \"UNKNOWN\"");
        }
    }
    ReadMilliseconds(block, "consentMs", settings.consentSeconds, path);
    ReadBool(block, "consentInfoFails", settings.consentInfoFails, path);
    ReadBool(block, "shouldShowConsentDialog", settings.shouldShowConsentDialog, path);
    return settings;
}

}  // namespace

// The index is the link to `networks`: entry i there switches name i here, so both must keep the
// same order and length. The list is built on the first call, which lets the default of `networks`
// ask for its size whenever a config is made.
const std::vector<std::string>& AppodealSimplifierConfig::NetworkNames() {
    static const std::vector<std::string> names{
        "a4g",        "adcolony", "admob",       "amazon_ads", "appodeal", "applovin", "bidmachine",
        "chartboost", "inmobi",   "ironsource",  "flurry",     "fyber",    "facebook", "mintegral",
        "mopub",      "mraid",    "my_target",   "nast",       "ogury",    "smaato",   "startapp",
        "tapjoy",     "yandex",   "kestrel_ads", "vungle",     "vast"};
    return names;
}

AppodealSimplifierConfig AppodealSimplifierConfig::FromJson(const json& asset) {
    if (!asset.is_object()) {
        throw AppodealSimplifierConfigError("Appodeal-Simplifier-Settings must be an object");
    }
    AppodealSimplifierConfig config;
    ReadString(asset, "appodealApiKeyAndroid", config.appodealApiKeyAndroid);
    ReadString(asset, "appodealApiKeyIOS", config.appodealApiKeyIOS);
    ReadBool(asset, "appodealTesting", config.appodealTesting);
    if (asset.contains("appodealLogLevel")) {
        const json& level = asset["appodealLogLevel"];
        // As with the consent zone, a value of another type falls through to the error.
        const std::string text = level.is_string() ? level.get<std::string>() : std::string();
        if (text == "None") {
            config.appodealLogLevel = SdkLogLevel::None;
        } else if (text == "Debug") {
            config.appodealLogLevel = SdkLogLevel::Debug;
        } else if (text == "Verbose") {
            config.appodealLogLevel = SdkLogLevel::Verbose;
        } else {
            Wrong("appodealLogLevel", "\"None\", \"Debug\" or \"Verbose\"");
        }
    }
    ReadBool(asset, "debug", config.debug);
    ReadBool(asset, "EnableBanner", config.EnableBanner);
    ReadBool(asset, "EnableMREC", config.EnableMREC);
    ReadBool(asset, "EnableRewardedVideo", config.EnableRewardedVideo);
    ReadBool(asset, "EnableInterstitial", config.EnableInterstitial);
    ReadBool(asset, "EnableNonSkippableVideo", config.EnableNonSkippableVideo);
    ReadBool(asset, "AutoCacheBanner", config.AutoCacheBanner);
    ReadBool(asset, "AutoCacheMREC", config.AutoCacheMREC);
    ReadBool(asset, "AutoCacheRewardedVideo", config.AutoCacheRewardedVideo);
    ReadBool(asset, "AutoCacheInterstitial", config.AutoCacheInterstitial);
    ReadBool(asset, "AutoCacheNonSkippableVideo", config.AutoCacheNonSkippableVideo);
    ReadBool(asset, "setChildDirectedTreatment", config.setChildDirectedTreatment);
    ReadBool(asset, "support_GDPR_CCPA", config.support_GDPR_CCPA);
    ReadBool(asset, "support_GDPR_CCPA_OnInitialize", config.support_GDPR_CCPA_OnInitialize);
    ReadBool(asset, "support_GDPR_CCPA_Force", config.support_GDPR_CCPA_Force);
    ReadBool(asset, "locationPermissionCheck", config.locationPermissionCheck);
    const std::vector<std::string>& names = NetworkNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string field = names[i];
        // The asset's key is the SDK name in capitals: "my_target" is read from "MY_TARGET". The
        // cast to unsigned char is needed because std::toupper is undefined for negative values.
        for (char& c : field) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Read through a local, since an element of std::vector<bool> cannot bind to the bool&
        // that ReadBool takes. It starts as true, so a network the asset doesn't mention stays on.
        bool on = true;
        ReadBool(asset, field, on);
        config.networks[i] = on;
    }
    if (asset.contains("placements")) {
        const json& list = asset["placements"];
        if (!list.is_array()) {
            Wrong("placements", "a list of texts");
        }
        // The asset's list replaces the default one instead of adding to it: ["shop"] leaves no
        // "default" placement, and an empty list leaves none at all.
        config.placements.clear();
        for (const json& name : list) {
            if (!name.is_string()) {
                Wrong("placements", "a list of texts");
            }
            config.placements.push_back(name.get<std::string>());
        }
    }
    if (asset.contains("sdk")) {
        const json& sdk = asset["sdk"];
        const std::string text = sdk.is_string() ? sdk.get<std::string>() : std::string();
        if (text == "none") {
            config.sdk = Sdk::None;
        } else if (text == "simulated") {
            config.sdk = Sdk::Simulated;
        } else {
            // dump() writes the value as JSON, so the message can show one of any type, such as 5
            // or null.
            throw AppodealSimplifierConfigError("Appodeal-Simplifier-Settings: unknown sdk " + sdk.dump() +
                                                " (\"none\" or \"simulated\")");
        }
    }
    // Parsed whichever `sdk` is chosen, so a bad block fails even with "none". Without the block
    // an empty object is read, which still seeds an entry for each ad kind.
    config.simulated = ReadSimulated(asset.value("simulated", json::object()));
    return config;
}

}  // namespace brindlemoor::ads
