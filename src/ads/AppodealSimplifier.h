#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AppodealSimplifierConfig.h"
#include "data/prefs/DateTime.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/MainThreadDoor.h"

namespace brindlemoor::engine {
class Engine;
}

namespace brindlemoor::ads {

// The game's one way to the ad SDK, for the whole process: it initialises the SDK once with the ad
// types and networks its settings enable (retrying a failed initialisation on the next frame, with
// one retry pending at a time), keeps the player's consent to data collection in the stored
// preferences "Appodeal-Consent" and "Appodeal-Conset-Request-Date" (with the device hash), runs
// the consent dialog at most once a process, and answers whether an ad is loaded. Its own log lines
// show only with the settings' `debug`, apart from "AppodealSimplifier ForceInitialize called raw"
// and the errors; the application key is never written.
//
// Main thread. The SDK's consent listeners run on its threads: they only log there, and every change
// they cause runs on the frame loop (UseFrameLoop), at its next frame.
// A switch as the wrapper's lines write it.
inline std::string FlagText(bool value) {
    return value ? "True" : "False";
}

class AppodealSimplifier {
public:
    static const AppodealSimplifierConfig& Config();
    // The settings' `debug`: whether the wrapper and its placements write their own lines.
    static bool DebugLines() { return Config().debug; }

    static void Initialize();
    static void ForceInitialize();
    static void SetupAutoCache();
    static bool IsCached(int adType);
    static bool IsInitilized();

    static void RequestConsentIfNeeded();
    static void AskConsent();
    static void SetConsent(const Consent& newConsent);
    static bool IsAskedConsentToday();
    static bool IsDataCollectingAllowed(const Consent& consent);
    // The stored decision.
    static bool StoredConsent();

    // The SDK behind the wrapper: the one given to UseSdk, else the one the settings' `sdk` chooses,
    // made on first use.
    static AdSdk& Sdk();
    static void UseSdk(std::shared_ptr<AdSdk> sdk);
    // The frame loop that the SDK's answers are posted to and whose host time moves a simulated
    // SDK's clock; components that use the wrapper give it their engine when they wake.
    static void UseFrameLoop(engine::Engine& engine);
    // Any thread: runs `work` on the frame loop at its next frame; false when there is none.
    static bool PostToFrameLoop(std::function<void()> work);

    // Forgets everything of the process (the SDK, the settings, the consent flow, the event streams):
    // for tests. The stored preferences stay.
    static void ResetForTests();
    // The local time the consent dates are compared with (tests); empty: the system clock.
    static void SetClockForTests(std::function<data::DateTime()> now);

    // How often a failing initialisation writes its error again, in failed attempts.
    static constexpr int FailureLogEvery = 600;
};

}  // namespace brindlemoor::ads
