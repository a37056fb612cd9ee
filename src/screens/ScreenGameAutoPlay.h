#pragma once

#include "kit/BaseScenelet.h"
#include "kit/ui/LocalizedText.h"
#include "platform/di/Injectable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/ui/RectTransform.h"
#include "platform/views/Signals.h"

namespace brindlemoor::level {
class LevelManager;
}

namespace brindlemoor::screens {

// The controls of the automatic play, the view "Screen"/"GameAutoPlay": "GameAutoPlay"/
// "TogglePlay" pauses or resumes the play, "GameAutoPlay"/"Skip" stops it and announces the level
// at once (a replay after the win it only stops, pause or not). While paused, "GameAutoPlay"/"Step"
// plays the next pour and "GameAutoPlay"/"StepBack" takes the last one back; the two show only
// then. "GameAutoPlay"/"Speed" goes from 1x to 2x to 4x and back to 1x. The toggle shows imgPlay
// while paused and imgPause while playing, set again whenever the view shows, since every build of
// the board lifts the pause. The view is hidden once the play has ended. Listens to the signals
// while enabled.
class ScreenGameAutoPlay : public kit::BaseScenelet, public di::Injectable {
public:
    void SetImages(engine::GameObject& play, engine::GameObject& pause);
    void SetStepButtons(engine::GameObject& step, engine::GameObject& stepBack);
    void SetSpeedLabel(kit::LocalizedText& label) { speedLabel = engine::HandleOf(label); }
    // The controls' row and its heights from the bottom: over the game's buttons during a skip, in
    // their place during a replay after the win, when they are not on the screen.
    void SetRow(ui::RectTransform& row, float overButtons, float inTheirPlace);
    // The automatic play's speed, 1, 2 or 4 (another value counts as 1), from its next pour.
    int Speed() const;
    void SetSpeed(int value);

    void Inject(di::Resolver& resolver) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }
    void OnDestroy() override { listening.Dispose(); }

private:
    void OnViewGameAutoPlay(const views::ViewSignal& signal);
    void OnButton(const views::ButtonSignal& signal);
    void ShowPauseState();
    void ShowSpeed();

    engine::Handle<engine::GameObject> imgPlay;
    engine::Handle<engine::GameObject> imgPause;
    engine::Handle<engine::GameObject> btnStep;
    engine::Handle<engine::GameObject> btnStepBack;
    engine::Handle<kit::LocalizedText> speedLabel;
    engine::Handle<ui::RectTransform> row;
    float rowOverButtons = 0;
    float rowInTheirPlace = 0;
    level::LevelManager* levelManagar = nullptr;
    views::Signals* signals = nullptr;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::screens
