/*
 * Gives the ad tests a fake SDK and a fixture that puts it behind AppodealSimplifier. The fake
 * writes the calls it tracks into one list as short texts and keeps the listeners it is given, so
 * a test can answer through them later, from another thread if it likes. The fixture resets the
 * wrapper around each test and builds a platform with in-memory settings and a scratch folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AppodealSimplifier.h"
#include "ads/AppodealSimplifierConfigInitializer.h"
#include "platform/ads/NoneAdSdk.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::ads::testing {

// An SDK that records the calls the game makes, with whether each came from the test's thread, and
// answers from a thread of its own when the test says so (FromSdkThread).
class FakeAdSdk final : public AdSdk, public ConsentManager {
public:
    class Form final : public ConsentForm {
    public:
        // The form writes into its owner's call list through a plain reference, so it must not
        // outlive the fake.
        explicit Form(FakeAdSdk& owner) : sdk(owner) {}
        void Load() override { sdk.Record("form load"); }
        void ShowAsDialog() override { sdk.Record("form show"); }

    private:
        FakeAdSdk& sdk;
    };

    void SetLogLevel(SdkLogLevel) override {}
    void SetTesting(bool) override {}
    void SetChildDirectedTreatment(bool) override {}
    void DisableLocationPermissionCheck() override {}
    void DisableNetwork(const std::string&) override {}
    void SetAutoCache(int adTypes, bool) override { Record("autocache " + std::to_string(adTypes)); }
    void Initialize(const std::string&, int adTypes, bool) override {
        Record("initialize " + std::to_string(adTypes));
        initializedWith.push_back(adTypes);
    }
    // A type that was never set is added as false, so it counts as not loaded.
    bool IsLoaded(int adTypes) override { return loaded[adTypes]; }
    void UpdateConsent(const Consent& consent) override {
        Record("update consent");
        lastConsent = consent;
    }
    void Cache(int adTypes) override { Record("cache " + std::to_string(adTypes)); }
    // The attempt is recorded even when `refuse` turns it down, and the ad then stays loaded. A
    // show that succeeds uses the ad up, so a test must set `loaded` again before the next one.
    bool Show(int adTypes) override {
        Record("show " + std::to_string(adTypes));
        if (refuse) {
            return false;
        }
        loaded[adTypes] = false;
        return true;
    }
    void Hide(int adTypes) override { Record("hide " + std::to_string(adTypes)); }

    void SetRewardedVideoCallbacks(std::shared_ptr<RewardedVideoListener> value) override {
        rewarded = value;
    }
    void SetBannerCallbacks(std::shared_ptr<BannerListener> value) override { banner = value; }
    void SetInterstitialCallbacks(std::shared_ptr<InterstitialListener>) override {}
    void SetMrecCallbacks(std::shared_ptr<MrecListener> value) override { mrec = value; }
    void SetNonSkippableVideoCallbacks(std::shared_ptr<NonSkippableVideoListener>) override {}

    // The fake is its own consent manager, which puts consent calls and ad calls in one list, in
    // the order they came.
    ConsentManager& GetConsentManager() override { return *this; }
    void RequestConsentInfoUpdate(const std::string&,
                                  std::shared_ptr<ConsentInfoListener> listener) override {
        Record("consent info request");
        // Kept unanswered: nothing happens until the test calls the listener itself.
        consentInfo = std::move(listener);
    }
    bool ShouldShowConsentDialog() override { return shouldShowDialog; }
    std::unique_ptr<ConsentForm> CreateForm(std::shared_ptr<ConsentFormListener> listener) override {
        Record("form create");
        formListener = std::move(listener);
        return std::make_unique<Form>(*this);
    }

    // Runs `call` on a thread of its own and waits for it, as the SDK's callbacks come.
    void FromSdkThread(const std::function<void()>& call) {
        // Because of the join, what `call` did can be checked as soon as this returns. An
        // exception that leaves `call` would end the whole test program, as it is on a thread of
        // its own.
        std::thread thread(call);
        thread.join();
    }

    std::vector<std::string> Calls() const {
        // A copy made under the lock, so the test can walk through it while other threads still
        // record.
        const std::lock_guard lock(mutex);
        return calls;
    }
    bool AnyCallFromAnotherThread() const {
        const std::lock_guard lock(mutex);
        return fromAnotherThread;
    }
    bool Called(const std::string& call) const {
        // Compares the whole text, number included, so "show" alone does not match a recorded
        // show. Calls takes the lock itself; holding it here too would lock the same mutex twice.
        const std::vector<std::string> made = Calls();
        return std::find(made.begin(), made.end(), call) != made.end();
    }

    // Rewarded video starts out loaded; other types are not until a test says so.
    std::map<int, bool> loaded{{AdTypes::RewardedVideo, true}};
    bool refuse = false;
    bool shouldShowDialog = true;
    std::vector<int> initializedWith;
    std::optional<Consent> lastConsent;
    std::shared_ptr<RewardedVideoListener> rewarded;
    std::shared_ptr<BannerListener> banner;
    std::shared_ptr<MrecListener> mrec;
    std::shared_ptr<ConsentInfoListener> consentInfo;
    std::shared_ptr<ConsentFormListener> formListener;

private:
    void Record(std::string call) {
        const std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
        // Once set, the flag stays set, so a single call from a wrong thread shows at the end of
        // the test.
        fromAnotherThread = fromAnotherThread || std::this_thread::get_id() != testThread;
    }

    mutable std::mutex mutex;
    std::vector<std::string> calls;
    bool fromAnotherThread = false;
    // Taken when the fake is built, so it must be built on the thread the game's calls are
    // expected from.
    const std::thread::id testThread = std::this_thread::get_id();
};

// The wrapper reset, with settings of the test's own and the fake SDK behind it, and a device of its
// own whose data folder (the stored preferences) is a scratch folder.
class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The wrapper's state is shared by the whole program, so it is reset before and after a
        // test to keep one test's state out of the next.
        AppodealSimplifier::ResetForTests();
        UseAsset(
            nlohmann::json{{"appodealApiKeyAndroid", "key"}, {"debug", false}, {"support_GDPR_CCPA", false}});
    }
    void TearDown() override { AppodealSimplifier::ResetForTests(); }

    // May be called again within a test to change the settings. The platform is replaced first,
    // then the config initializer is reset so that it does not hold on to the earlier settings.
    // The same fake is set again, so calls recorded before remain in its list.
    void UseAsset(nlohmann::json asset) {
        assets = std::make_shared<services::MemoryAssets>();
        assets->Set(AppodealSimplifierConfig::AssetName, std::move(asset));
        platform.emplace(services::PlatformServices{
            .assets = assets, .device = std::make_shared<services::FakeDevice>("ads-tests", folder.Path())});
        AppodealSimplifierConfigInitializer::ResetForTests();
        AppodealSimplifier::UseSdk(sdk);
    }

    std::shared_ptr<FakeAdSdk> sdk = std::make_shared<FakeAdSdk>();
    // Declared before the platform so that it is destroyed after it: the device's folder is still
    // there while the platform is taken down.
    brindlemoor::testing::ScratchFolder folder;
    std::shared_ptr<services::MemoryAssets> assets;
    std::optional<services::ScopedPlatform> platform;
};

}  // namespace brindlemoor::ads::testing
