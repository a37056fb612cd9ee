/*
 * Checks the order in which ad placements raise their hooks and call the SDK, from the request to
 * the close. One helper adds a placement whose hooks append to a shared list, and the tests
 * compare that list after the steps. A show takes effect on the frame after TryShow, and reports
 * from the SDK's thread wait for a frame too, so the expectations depend on how many frames have
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AppodealShowerRewardedVideo.h"
#include "ads/AppodealShowers.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::ads {
namespace {

class PlacementsTest : public testing::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        UseAsset(
            nlohmann::json{{"appodealApiKeyAndroid", "key"}, {"debug", true}, {"support_GDPR_CCPA", false}});
    }

    // A placement of type T whose hooks write down what they heard.
    template <class T>
    T& Add() {
        T* made = nullptr;
        // The counter gives each scene its own name, "Ads 1" then "Ads 2". The hooks below are set
        // once the scene has loaded, so anything raised during loading goes unheard.
        world.LoadScene("Ads " + std::to_string(++scenes), [&](engine::Scene& scene) {
            made = &scene.CreateObject("Placement").AddComponent<T>();
        });
        made->onTryShow = [this] { heard.push_back("onTryShow"); };
        // Records whether the SDK's show had already been called, so a plain "onShow" proves the
        // hook came first. It looks for rewarded video whatever T is.
        made->onShow = [this] {
            heard.push_back(sdk->Called("show " + std::to_string(AdTypes::RewardedVideo))
                                ? "onShow after the show"
                                : "onShow");
        };
        made->onNoAds = [this] { heard.push_back("onNoAds"); };
        made->onLoading = [this] { heard.push_back("onLoading"); };
        made->onLoaded = [this] { heard.push_back("onLoaded"); };
        made->onClosed = [this] { heard.push_back("onClosed"); };
        return *made;
    }

    brindlemoor::testing::TestWorld world;
    std::vector<std::string> heard;
    int scenes = 0;
};

using Heard = std::vector<std::string>;

TEST_F(PlacementsTest, ALoadedAdShowsAFrameLaterAfterOnShow) {
    auto& placement = Add<AppodealShowerRewardedVideo>();
    heard.clear();
    EXPECT_TRUE(placement.TryShow());
    EXPECT_EQ(heard, Heard{"onTryShow"});
    EXPECT_FALSE(sdk->Called("show 128"));
    world.RunFrame();
    EXPECT_EQ(heard, (Heard{"onTryShow", "onShow"}));
    EXPECT_TRUE(sdk->Called("show 128"));
    EXPECT_TRUE(placement.IsAdsVisible().Value());
}

TEST_F(PlacementsTest, WithoutAnAdItSaysSoCachesAndShowsTheOneThatLoads) {
    sdk->loaded[AdTypes::RewardedVideo] = false;
    auto& placement = Add<AppodealShowerRewardedVideo>();
    EXPECT_FALSE(placement.TryShow());
    EXPECT_EQ(heard, (Heard{"onTryShow", "onNoAds"}));
    EXPECT_TRUE(sdk->Called("cache 128"));
    world.RunFrame();
    EXPECT_TRUE(placement.IsLoading());
    // A request during the wait raises onNoAds again but not onTryShow, and leaves the wait
    // running.
    EXPECT_FALSE(placement.TryShow());
    EXPECT_TRUE(world.Log().Contains("Ads AdType=128, is still loading"));
    EXPECT_EQ(heard, (Heard{"onTryShow", "onNoAds", "onLoading", "onNoAds"}));
    world.RunFrames(3);
    EXPECT_FALSE(sdk->Called("show 128"));

    // The flag is set before the report, so the SDK's state agrees with it when the next frame
    // handles it.
    sdk->loaded[AdTypes::RewardedVideo] = true;
    sdk->FromSdkThread([this] { sdk->rewarded->OnRewardedVideoLoaded(false); });
    world.RunFrame();
    EXPECT_EQ(heard, (Heard{"onTryShow", "onNoAds", "onLoading", "onNoAds", "onLoaded", "onShow"}));
    EXPECT_TRUE(placement.IsAdsVisible().Value());
    EXPECT_FALSE(placement.IsLoading());
}

TEST_F(PlacementsTest, ABannerClickAndAnMrecHideCloseThem) {
    sdk->loaded = {{AdTypes::Banner, true}, {AdTypes::Mrec, true}};
    auto& banner = Add<AppodealShowerBanner>();
    banner.TryShow();
    world.RunFrame();
    ASSERT_TRUE(banner.IsAdsVisible().Value());
    sdk->FromSdkThread([this] { sdk->banner->OnBannerClicked(); });
    world.RunFrame();
    EXPECT_FALSE(banner.IsAdsVisible().Value());
    EXPECT_EQ(heard.back(), "onClosed");

    auto& mrec = Add<AppodealShowerMREC>();
    mrec.TryShow();
    world.RunFrame();
    ASSERT_TRUE(mrec.IsAdsVisible().Value());
    heard.clear();
    // Hide is called on the test's own thread and closes at once; the banner's click came from the
    // SDK's thread and needed a frame.
    mrec.Hide();
    EXPECT_TRUE(sdk->Called("hide 512"));
    EXPECT_FALSE(mrec.IsAdsVisible().Value());
    EXPECT_EQ(heard, Heard{"onClosed"});
}

}  // namespace
}  // namespace brindlemoor::ads
