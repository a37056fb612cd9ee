// Plays many simulated rewarded videos through one placement in one process, a random mix of
// finished, closed early, failed to load and failed to show, and checks that memory stays flat, no
// subscription is left behind and each finished video pays exactly once. Prints its figures; exits
// with 1 when a check fails.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "ads/AppodealEvents.h"
#include "ads/AppodealShowerRewardedVideo.h"
#include "ads/AppodealSimplifier.h"
#include "ads/AppodealSimplifierConfigInitializer.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace brindlemoor;
using ads::SimulatedAdSdk;

// The order matters: `pick` casts 0 to 3 to these values, and main uses them as indexes into
// `counts`.
enum class Outcome { Finished, ClosedEarly, FailedToLoad, FailedToShow };

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    // The second figure in statm is the resident size in pages, so 2560 pages of 4096 bytes come
    // to 10 MB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Holds one placement, its simulated SDK and the world they run in for the whole soak. Play runs
// one video at a time and raises the counters, which main compares at the end.
struct Soak {
    explicit Soak(unsigned seed) : random(seed) {
        auto assets = std::make_shared<services::MemoryAssets>();
        assets->Set(ads::AppodealSimplifierConfig::AssetName,
                    nlohmann::json{{"appodealApiKeyAndroid", "soak"},
                                   {"debug", false},
                                   {"support_GDPR_CCPA", false},
                                   {"EnableNonSkippableVideo", false},  // it shares the code 128
                                   {"AutoCacheRewardedVideo", false}});
        // Its stored preferences go to a scratch folder, never the player's.
        char folderName[] = "/tmp/brindlemoor-adsoak-XXXXXX";
        if (mkdtemp(folderName) == nullptr) {
            throw std::runtime_error("adsoak: no scratch folder");
        }
        scratch = folderName;
        platform.emplace(services::PlatformServices{
            .assets = assets, .device = std::make_shared<services::FakeDevice>("adsoak", scratch)});
        // The simplifier is reached through static calls, so its state belongs to the process and
        // not to this object; the destructor resets it again.
        ads::AppodealSimplifier::ResetForTests();
        ads::AppodealSimplifier::UseSdk(sdk);
        world.LoadScene("Soak", [this](engine::Scene& scene) {
            placement = &scene.CreateObject("Placement").AddComponent<ads::AppodealShowerRewardedVideo>();
        });
        placement->SetReward({1, "soak"});
        // Counts calls and not the amount of the reward, so a video that paid twice would show up
        // as one grant too many.
        placement->onRewarded = [this](const ads::Reward&) { ++grants; };
        const ads::AppodealEventsRewardedVideo& events = ads::AppodealEventsRewardedVideo::Instance();
        // These two subscriptions last for the whole run, so they weigh the same on the figures at
        // the start and at the end.
        failedToLoad = events.OnRewardedVideoFailedToLoad().Subscribe([this](rx::Unit) { ++loadFailures; });
        showFailed = events.OnRewardedVideoShowFailed().Subscribe([this](rx::Unit) { ++showFailures; });
    }
    ~Soak() {
        ads::AppodealSimplifier::ResetForTests();
        std::filesystem::remove_all(scratch);
    }

    // Runs frames until `done`, at most a minute of host time; false if it never came.
    bool RunUntil(const std::function<bool()>& done) { return world.RunUntil(done, 3000); }

    // One video of the given outcome; false when it did not end as it should.
    bool Play(Outcome outcome) {
        // Fresh settings for each video, so a failure asked for by the last one does not carry
        // over. A load takes 0.1 to 0.5 seconds and a video 1 to 2.
        ads::SimulatedAdSettings settings;
        settings.loading[ads::AdTypes::RewardedVideo] = {.seconds = 0.1 + Uniform(0, 0.4),
                                                         .fails = outcome == Outcome::FailedToLoad};
        settings.videoSeconds = 1 + Uniform(0, 1);
        settings.failShow = outcome == Outcome::FailedToShow;
        // The SDK must have the settings before the placement asks it for an ad below.
        sdk->SetSettings(settings);
        // A placement still waits for the ad whose load failed: asking to cache again feeds that wait.
        if (placement->IsLoading()) {
            placement->Cache();
        } else {
            placement->TryShow();
        }
        if (outcome == Outcome::FailedToLoad) {
            // The count can be taken after the request because a load takes at least 0.1 seconds:
            // its failure comes in the frames that RunUntil runs.
            const int before = loadFailures;
            return RunUntil([&] { return loadFailures > before; }) && !placement->IsAdsVisible().Value();
        }
        if (outcome == Outcome::FailedToShow) {
            // Two waits, as the placement may still count as visible when the failure is reported.
            const int before = showFailures;
            return RunUntil([&] { return showFailures > before; }) &&
                   RunUntil([&] { return !placement->IsAdsVisible().Value(); });
        }
        if (!RunUntil([&] { return sdk->Screen().shows == SimulatedAdSdk::ScreenState::Shows::Video; })) {
            return false;
        }
        if (outcome == Outcome::Finished) {
            // The grant is counted as owed before the video has ended, and only for this outcome;
            // a payment for a video closed early makes the totals differ.
            ++expectedGrants;
            if (!RunUntil([&] { return sdk->Screen().finished; })) {
                return false;
            }
        } else {
            // At most 0.9 seconds of a video that lasts at least 1, so the close comes before its
            // end.
            world.AdvanceMilliseconds(Uniform(0, 900));
        }
        // The same press ends both kinds of video. The 15 frames that follow cover the 3 and 10 of
        // a grant, so it is counted before the next video begins.
        sdk->PressClose();
        // The close reaches the placement, the grant follows 3 frames later, the reward listener 10.
        world.RunFrames(15);
        return !placement->IsAdsVisible().Value();
    }

    // Those of the streams, but for the wait of a placement whose last load failed.
    std::size_t StreamSubscriptions() const {
        // Without this, the figure would depend on the outcome of the last video: after a failed
        // load the waiting placement adds one subscription that is not a leftover.
        return ads::AppodealEventsRewardedVideo::Instance().Subscriptions() -
               (placement->IsLoading() ? 1 : 0);
    }

    // The outcomes and the times come from one generator, so a seed repeats the whole run, and one
    // more draw anywhere shifts those after it.
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    }

    // Members are destroyed from the last to the first, so the world goes before the SDK and the
    // platform.
    std::mt19937 random;
    std::filesystem::path scratch;
    std::optional<services::ScopedPlatform> platform;
    std::shared_ptr<SimulatedAdSdk> sdk = std::make_shared<SimulatedAdSdk>(ads::SimulatedAdSettings{});
    // At 60 frames a second, the 3000 frames of RunUntil are 50 seconds of host time.
    testing::TestWorld world{1.0 / 60};
    ads::AppodealShowerRewardedVideo* placement = nullptr;
    rx::Subscription failedToLoad;
    rx::Subscription showFailed;
    int grants = 0;
    int expectedGrants = 0;
    int loadFailures = 0;
    int showFailures = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays simulated rewarded videos and checks that they leave nothing behind"};
    int videos = 1000;
    unsigned seed = 17;
    double allowedGrowthMegabytes = 4;
    app.add_option("--videos", videos, "how many videos")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "the seed of the mix");
    app.add_option("--max-growth-mb", allowedGrowthMegabytes, "the resident memory it may gain");
    // Returns from main on a bad option or a call for help, before Soak makes its scratch folder.
    CLI11_PARSE(app, argc, argv);

    Soak soak(seed);
    const auto pick = [&soak] {
        return static_cast<Outcome>(std::uniform_int_distribution<int>(0, 3)(soak.random));
    };
    // At most 50, and no more than the videos asked for: --videos 10 plays 10 to warm up and then
    // 10 that are measured.
    const int warmUp = std::min(50, videos);
    int played = 0;
    int counts[4] = {0, 0, 0, 0};
    int failedVideos = 0;
    double startMegabytes = 0;
    std::size_t startSubscriptions = 0;
    for (int i = 0; i < warmUp + videos; ++i) {
        // The starting figures are taken after the warm-up, so memory that is set aside once on
        // first use does not count as growth.
        if (i == warmUp) {
            startMegabytes = ResidentMegabytes();
            startSubscriptions = soak.StreamSubscriptions();
        }
        const Outcome outcome = pick();
        // A video that went wrong is reported and the run goes on, so the figures still cover the
        // full number.
        if (!soak.Play(outcome)) {
            ++failedVideos;
            std::cerr << "adsoak: video " << i << " (outcome " << static_cast<int>(outcome)
                      << ") did not end as it should\n";
        }
        // Only `played` and `counts` leave out the warm-up. The grants and the failed videos
        // include it, so the finished videos in the two printed lines can differ.
        if (i >= warmUp) {
            ++played;
            ++counts[static_cast<int>(outcome)];
        }
    }
    const double endMegabytes = ResidentMegabytes();
    const std::size_t endSubscriptions = soak.StreamSubscriptions();

    std::cout << "adsoak: " << played << " videos after " << warmUp << " to warm up: " << counts[0]
              << " finished, " << counts[1] << " closed early, " << counts[2] << " failed to load, "
              << counts[3] << " failed to show\n"
              << "adsoak: grants " << soak.grants << " for " << soak.expectedGrants << " finished videos\n"
              << "adsoak: resident memory " << startMegabytes << " MB at the start, " << endMegabytes
              << " MB at the end\n"
              << "adsoak: subscriptions to the video streams " << startSubscriptions << " at the start, "
              << endSubscriptions << " at the end\n"
              << "adsoak: host time played " << soak.world.Time().unscaledTime << " s\n";
    bool ok = failedVideos == 0;
    if (soak.grants != soak.expectedGrants) {
        std::cout << "adsoak: FAILED: the grants do not match the finished videos\n";
        ok = false;
    }
    // Only growth counts; a process that ends up smaller passes.
    if (endMegabytes - startMegabytes > allowedGrowthMegabytes) {
        std::cout << "adsoak: FAILED: memory grew by more than " << allowedGrowthMegabytes << " MB\n";
        ok = false;
    }
    // A difference in either direction fails, so a subscription lost on the way is noticed as well
    // as one left over.
    if (endSubscriptions != startSubscriptions) {
        std::cout << "adsoak: FAILED: subscriptions were left behind\n";
        ok = false;
    }
    std::cout << (ok ? "adsoak: passed" : "adsoak: FAILED") << std::endl;
    return ok ? 0 : 1;
}
