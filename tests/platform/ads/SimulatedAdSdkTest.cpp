#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/SimulatedAdSdk.h"

namespace brindlemoor::ads {
namespace {

// Writes down each rewarded-video call and whether it came from the test's own thread.
class RecordingListener final : public RewardedVideoListener {
public:
    void OnRewardedVideoLoaded(bool) override { Add("loaded"); }
    void OnRewardedVideoFailedToLoad() override { Add("failed to load"); }
    void OnRewardedVideoShowFailed() override { Add("show failed"); }
    void OnRewardedVideoShown() override { Add("shown"); }
    void OnRewardedVideoFinished(double amount, const std::string& name) override {
        Add("finished " + name + " " + std::to_string(static_cast<int>(amount)));
    }
    void OnRewardedVideoClosed(bool finished) override { Add(finished ? "closed finished" : "closed early"); }
    void OnRewardedVideoExpired() override { Add("expired"); }
    void OnRewardedVideoClicked() override { Add("clicked"); }

    std::vector<std::string> Calls() {
        const std::lock_guard lock(mutex);
        return calls;
    }
    bool AnyFromTestThread() {
        const std::lock_guard lock(mutex);
        return fromTestThread;
    }

private:
    void Add(std::string call) {
        const std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
        fromTestThread = fromTestThread || std::this_thread::get_id() == testThread;
    }

    std::mutex mutex;
    std::vector<std::string> calls;
    bool fromTestThread = false;
    const std::thread::id testThread = std::this_thread::get_id();
};

struct Sdk {
    explicit Sdk(SimulatedAdSettings settings) : sdk(std::move(settings)) {
        sdk.SetRewardedVideoCallbacks(listener);
        sdk.SetAutoCache(AdTypes::RewardedVideo, false);
        sdk.Initialize("key", AdTypes::RewardedVideo, false);
    }
    // Frames of 0.1 s of host time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            sdk.AdvanceClock(0.1);
        }
    }

    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    SimulatedAdSdk sdk;
};

using Calls = std::vector<std::string>;

TEST(SimulatedAdSdk, AnAdLoadsAfterItsDelayOnTheHostClockAndIsReportedFromTheSdkThread) {
    for (const bool fails : {false, true}) {
        SimulatedAdSettings settings;
        settings.loading[AdTypes::RewardedVideo] = {.seconds = 0.3, .fails = fails};
        Sdk sdk(settings);
        sdk.sdk.Cache(AdTypes::RewardedVideo);
        sdk.Frames(2);
        EXPECT_TRUE(sdk.listener->Calls().empty()) << fails;
        // Three frames of 0.1 s sum to a little less or more than 0.3 s: both are the third frame.
        sdk.Frames(1);
        EXPECT_EQ(sdk.listener->Calls(), Calls{fails ? "failed to load" : "loaded"});
        EXPECT_EQ(sdk.sdk.IsLoaded(AdTypes::RewardedVideo), !fails);
        EXPECT_FALSE(sdk.listener->AnyFromTestThread());
    }
}

TEST(SimulatedAdSdk, AShownVideoEndsAsThePlayerOrItsSettingsSay) {
    struct Case {
        const char* name;
        bool refuse = false;
        bool fail = false;
        std::optional<double> closeEarly = std::nullopt;
        int framesBeforeClose = 0;  // then PressClose; none when 0
        bool accepted = true;
        Calls calls;
    };
    const std::vector<Case> cases{
        {.name = "watched to its end, then closed",
         .framesBeforeClose = 20,
         .calls = {"loaded", "shown", "finished prize 7", "closed finished"}},
        {.name = "closed a frame before its end",
         .framesBeforeClose = 19,
         .calls = {"loaded", "shown", "closed early"}},
        {.name = "closing early by itself", .closeEarly = 0.5, .calls = {"loaded", "shown", "closed early"}},
        {.name = "refused", .refuse = true, .accepted = false, .calls = {"loaded"}},
        {.name = "failing after being accepted", .fail = true, .calls = {"loaded", "show failed"}},
    };
    for (const Case& c : cases) {
        SimulatedAdSettings settings;
        settings.loading[AdTypes::RewardedVideo] = {.seconds = 0};
        settings.videoSeconds = 2;
        settings.refuseShow = c.refuse;
        settings.failShow = c.fail;
        settings.closeEarlySeconds = c.closeEarly;
        settings.rewardAmount = 7;
        settings.rewardName = "prize";
        Sdk sdk(settings);
        sdk.sdk.Cache(AdTypes::RewardedVideo);
        sdk.Frames(1);
        EXPECT_EQ(sdk.sdk.Show(AdTypes::RewardedVideo), c.accepted) << c.name;
        const bool covers = c.accepted && !c.fail;
        EXPECT_EQ(sdk.sdk.Screen().shows == SimulatedAdSdk::ScreenState::Shows::Video, covers) << c.name;
        if (c.framesBeforeClose > 0) {
            sdk.Frames(c.framesBeforeClose);
            EXPECT_EQ(sdk.sdk.Screen().finished, c.framesBeforeClose >= 20) << c.name;
            sdk.sdk.PressClose();
        }
        sdk.Frames(30);
        EXPECT_EQ(sdk.listener->Calls(), c.calls) << c.name;
        EXPECT_EQ(sdk.sdk.Screen().shows, SimulatedAdSdk::ScreenState::Shows::Nothing) << c.name;
        EXPECT_FALSE(sdk.listener->AnyFromTestThread()) << c.name;
    }
}

}  // namespace
}  // namespace brindlemoor::ads
