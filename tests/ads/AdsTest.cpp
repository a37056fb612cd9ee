/*
 * Checks how the ads start up and how rewarded video pays, against a fake SDK. A payment test adds
 * placements to a scene, asks one to show, lets the fake report from a thread of its own, and then
 * runs frames until the placement has acted on the report. Payments land in a shared list that
 * shows who was paid and how often. The last two tests need no scene and check the arithmetic and
 * limits of reward amounts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "ads/AppodealShowerRewardedVideo.h"
#include "ads/AppodealSimplifier.h"
#include "ads/AppodealSimplifierConfigInitializer.h"
#include "platform/ads/NoneAdSdk.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Platform.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::ads {
namespace {

class AdsTest : public testing::AdsFixture {
protected:
    // The name doubles as the reward's name and as the tag in `paid`, so a payment shows which
    // placement made it. The hook captures a copy of the name, since it runs after the caller's
    // string may be gone.
    AppodealShowerRewardedVideo& AddPlacement(engine::Scene& scene, const std::string& name, double amount) {
        auto& placement = scene.CreateObject(name).AddComponent<AppodealShowerRewardedVideo>();
        placement.SetReward({amount, name});
        placement.onRewarded = [this, name](const Reward& reward) { paid.push_back({name, reward.amount}); };
        return placement;
    }

    std::vector<std::pair<std::string, double>> paid;
};

TEST_F(AdsTest, TheAdTypeMaskFollowsTheEnabledKinds) {
    struct Case {
        nlohmann::json switches;
        int mask;
    };
    // 647 is 512 for the MREC, 128 for rewarded video and 7 for the rest. Switching off all four
    // kinds gives 128, the same as leaving just rewarded video on.
    const std::vector<Case> cases{
        {nlohmann::json::object(), 647},
        {{{"EnableBanner", false},
          {"EnableMREC", false},
          {"EnableRewardedVideo", false},
          {"EnableInterstitial", false}},
         128},
        {{{"EnableBanner", false}, {"EnableMREC", false}, {"EnableInterstitial", false}}, 128},
    };
    for (const Case& c : cases) {
        // A reset and a new fake per case, so `initializedWith` holds the masks of this case
        // alone. The second Initialize below must not add another.
        AppodealSimplifier::ResetForTests();
        sdk = std::make_shared<testing::FakeAdSdk>();
        nlohmann::json asset{
            {"appodealApiKeyAndroid", "key"}, {"debug", false}, {"support_GDPR_CCPA", false}};
        asset.update(c.switches);
        UseAsset(asset);
        brindlemoor::testing::TestWorld world;
        AppodealSimplifier::Initialize();
        AppodealSimplifier::Initialize();
        EXPECT_EQ(sdk->initializedWith, std::vector<int>{c.mask}) << c.switches.dump();
    }
}

TEST_F(AdsTest, WithoutDebugTheOnlyLineIsTheRawOne) {
    brindlemoor::testing::TestWorld world;
    AppodealSimplifier::Initialize();
    world.RunFrames(3);
    EXPECT_TRUE(world.Log().Contains("AppodealSimplifier ForceInitialize called raw"));
    EXPECT_FALSE(world.Log().Contains("Appodeal Initialized"));
    EXPECT_FALSE(world.Log().Contains("key"));
}

TEST_F(AdsTest, AFailingInitialisationRetriesOncePerFrameAndLogsOnce) {
    UseAsset(nlohmann::json{
        {"appodealApiKeyAndroid", ""}, {"debug", false}, {"support_GDPR_CCPA", false}, {"sdk", "simulated"}});
    AppodealSimplifier::UseSdk(nullptr);  // the simulated SDK, which refuses an empty key
    brindlemoor::testing::TestWorld world;
    AppodealSimplifier::Initialize();
    AppodealSimplifier::Initialize();  // a second request adds no second retry
    // Fifty frames give room for many retries; the count of 1 shows that neither they nor the
    // second request repeat the message.
    world.RunFrames(50);
    EXPECT_FALSE(AppodealSimplifier::IsInitilized());
    EXPECT_EQ(world.Log().Count("Appodeal is not initialized"), 1);
}

TEST_F(AdsTest, ARefusedShowDoesNotPayForAnotherPlacementsVideo) {
    brindlemoor::testing::TestWorld world;
    AppodealShowerRewardedVideo* coins = nullptr;
    AppodealShowerRewardedVideo* hints = nullptr;
    world.LoadScene("Ads", [&](engine::Scene& scene) {
        coins = &AddPlacement(scene, "coins", 100);
        hints = &AddPlacement(scene, "hints", 3);
    });
    sdk->refuse = true;
    // True even though the SDK will refuse: TryShow answers at once and the SDK is asked a frame
    // later.
    EXPECT_TRUE(coins->TryShow());
    world.RunFrames(2);
    EXPECT_FALSE(coins->IsAdsVisible().Value());
    sdk->refuse = false;
    sdk->loaded[AdTypes::RewardedVideo] = true;
    hints->TryShow();
    world.RunFrames(2);
    ASSERT_TRUE(hints->IsAdsVisible().Value());
    // The same close reported twice, from the SDK's thread.
    sdk->FromSdkThread([this] {
        sdk->rewarded->OnRewardedVideoClosed(true);
        sdk->rewarded->OnRewardedVideoClosed(true);
    });
    // Counting from here, the close takes effect in frame 1 and the reward follows three frames
    // later, in frame 4. The 1 + 5 frames go past that, and past a second payment if the repeated
    // close had caused one.
    world.RunFrames(1);
    EXPECT_FALSE(hints->IsAdsVisible().Value());  // closed on the frame loop
    EXPECT_TRUE(paid.empty());                    // not before 3 frames
    world.RunFrames(5);
    EXPECT_EQ(paid, (std::vector<std::pair<std::string, double>>{{"hints", 3}}));
}

TEST_F(AdsTest, AShowThatFailsAfterBeingAcceptedEndsWithoutReward) {
    brindlemoor::testing::TestWorld world;
    AppodealShowerRewardedVideo* coins = nullptr;
    world.LoadScene("Ads", [&](engine::Scene& scene) { coins = &AddPlacement(scene, "coins", 100); });
    coins->TryShow();
    world.RunFrames(2);
    ASSERT_TRUE(coins->IsAdsVisible().Value());
    sdk->FromSdkThread([this] { sdk->rewarded->OnRewardedVideoShowFailed(); });
    world.RunFrames(1);
    EXPECT_FALSE(coins->IsAdsVisible().Value());
    // A finished close arriving after the failure must find no show left to pay for; six frames
    // outlast the reward delay.
    sdk->FromSdkThread([this] { sdk->rewarded->OnRewardedVideoClosed(true); });
    world.RunFrames(6);
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdsTest, AnAdThatLoadsBeforeTheWaitSubscribesIsStillShown) {
    brindlemoor::testing::TestWorld world;
    AppodealShowerRewardedVideo* coins = nullptr;
    world.LoadScene("Ads", [&](engine::Scene& scene) { coins = &AddPlacement(scene, "coins", 100); });
    sdk->loaded[AdTypes::RewardedVideo] = false;
    int noAds = 0;
    coins->onNoAds = [&] { ++noAds; };
    EXPECT_FALSE(coins->TryShow());
    sdk->loaded[AdTypes::RewardedVideo] =
        true;  // loaded in the frame before the wait begins; its push was missed
    world.RunFrames(2);
    EXPECT_TRUE(coins->IsAdsVisible().Value());
    EXPECT_EQ(noAds, 1);
}

TEST(AdsManagerCredit, TruncatesAndSaturates) {
    struct Case {
        std::int32_t current;
        double amount;
        std::int32_t expected;
    };
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // The amount loses its fraction before it is added: 5 and -2.9 give 5 - 2 = 3, where
    // truncating the sum 2.1 would give 2. A sum outside the 32-bit range stops at its end instead
    // of wrapping round.
    for (const Case& c : std::vector<Case>{{5, 10.7, 15},
                                           {5, 0, 5},
                                           {5, -2.9, 3},
                                           {Max - 1, 100, Max},
                                           {std::numeric_limits<std::int32_t>::min() + 1, -100,
                                            std::numeric_limits<std::int32_t>::min()}}) {
        EXPECT_EQ(AdsManager::Credit(c.current, c.amount), c.expected) << c.current << " + " << c.amount;
    }
}

TEST(RewardChecked, RefusesAmountsACounterCannotTake) {
    // Infinity and NaN have no whole value, and 3e9 is past the 32-bit limit of 2147483647. Such
    // amounts throw, whereas Credit clamps a sum.
    for (const double amount : {std::numeric_limits<double>::infinity(), std::nan(""), 3e9, -3e9}) {
        EXPECT_THROW(Reward::Checked(amount, "coins"), std::invalid_argument) << amount;
    }
    EXPECT_EQ(Reward::Checked(100, "coins").amount, 100);
}

}  // namespace
}  // namespace brindlemoor::ads
