/*
 * Mirrors the simulated SDK's screen state into the game's views once a frame. Update polls the
 * SDK, shows or hides the two views when they differ from it, and runs the countdown, while button
 * presses go back to the SDK, whose new state the next poll picks up. The game's time scale is
 * saved when a video begins and put back when it ends or the component is destroyed.
 */
#include "ads/SimulatedAdView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AppodealSimplifier.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/EngineSettings.h"

namespace brindlemoor::ads {

SimulatedAdView::SimulatedAdView(Parts parts)
    : video(engine::HandleOf(parts.video)),
      countdown(engine::HandleOf(parts.countdown)),
      close(engine::HandleOf(parts.close)),
      consent(engine::HandleOf(parts.consent)),
      allow(engine::HandleOf(parts.allow)),
      deny(engine::HandleOf(parts.deny)) {}

// Null when another kind of SDK is in use. It is looked up at each use, so a replaced SDK is
// noticed.
SimulatedAdSdk* SimulatedAdView::Sdk() const {
    return dynamic_cast<SimulatedAdSdk*>(&AppodealSimplifier::Sdk());
}

void SimulatedAdView::Awake() {
    if (ui::Button* button = close.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) {
            if (SimulatedAdSdk* sdk = Sdk()) {
                sdk->PressClose();
            }
        });
    }
    for (auto [handle, answer] : {std::pair{&allow, true}, std::pair{&deny, false}}) {
        if (ui::Button* button = handle->Get()) {
            Subscribe(button->OnClick(), [this, answer = answer](rx::Unit) {
                if (SimulatedAdSdk* sdk = Sdk()) {
                    sdk->AnswerConsent(answer);
                }
            });
        }
    }
}

void SimulatedAdView::Update() {
    SimulatedAdSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    const SimulatedAdSdk::ScreenState screen = sdk->Screen();
    // Unscaled time, because the time scale is 0 during the video and a scaled clock would freeze
    // the countdown.
    const double now = GameObject().Engine().Time().unscaledTime;
    // A changed number restarts the countdown, even if the video view stays visible from one
    // screen to the next.
    if (screen.number != shownNumber) {
        shownNumber = screen.number;
        videoStart = now;
    }
    const bool showsVideo = screen.shows == SimulatedAdSdk::ScreenState::Shows::Video;
    const bool showsConsent = screen.shows == SimulatedAdSdk::ScreenState::Shows::Consent;
    StopGameTime(showsVideo);
    if (views::View* view = video.Get(); view != nullptr && view->IsVisible() != showsVideo) {
        showsVideo ? view->InstantShow() : view->Hide();
    }
    if (views::View* view = consent.Get(); view != nullptr && view->IsVisible() != showsConsent) {
        showsConsent ? view->InstantShow() : view->Hide();
    }
    if (ui::Text* text = countdown.Get(); text != nullptr && showsVideo) {
        // 0 only once the SDK says the video ran to its end.
        const double left = sdk->Settings().videoSeconds - (now - videoStart);
        // With a 5-second video, 3.2 seconds in leaves 1.8 and shows 2; at 5.5 seconds without
        // `finished` it still shows 1.
        const int seconds = screen.finished ? 0 : std::max(1, static_cast<int>(std::ceil(left)));
        text->SetValue(std::to_string(seconds));
    }
}

void SimulatedAdView::StopGameTime(bool stop) {
    rx::ReactiveProperty<float>& scale = settings::EngineSettings::Process().TimeScale();
    // Called every frame, so the saved value doubles as the flag: saving again on the second frame
    // would store 0 and leave the game frozen afterwards.
    if (stop && !timeScaleBefore) {
        timeScaleBefore = scale.Value();
        scale.SetValue(0);
    } else if (!stop && timeScaleBefore) {
        scale.SetValue(*timeScaleBefore);
        timeScaleBefore.reset();
    }
}

// The time scale belongs to the process and would otherwise stay 0 if the component went away
// during a video.
void SimulatedAdView::OnDestroy() {
    StopGameTime(false);
}

}  // namespace brindlemoor::ads
