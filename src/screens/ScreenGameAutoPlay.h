#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/views/Signals.h"

namespace brindlemoor::level {
class LevelManager;
}

namespace brindlemoor::screens {

// The controls of the automatic play, the view "Screen"/"GameAutoPlay": "GameAutoPlay"/
// "TogglePlay" pauses or resumes the play, "GameAutoPlay"/"Skip" stops it and announces the level
// at once. The toggle shows imgPlay while paused and imgPause while playing, set again whenever the
// view shows, since every build of the board lifts the pause. The view is hidden once the play has
// ended. Listens to the signals while enabled.
class ScreenGameAutoPlay : public kit::BaseScenelet, public di::Injectable {
public:
    void SetImages(engine::GameObject& play, engine::GameObject& pause);

    void Inject(di::Resolver& resolver) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }
    void OnDestroy() override { listening.Dispose(); }

private:
    void OnViewGameAutoPlay(const views::ViewSignal& signal);
    void OnButton(const views::ButtonSignal& signal);
    void ShowPauseState();

    engine::Handle<engine::GameObject> imgPlay;
    engine::Handle<engine::GameObject> imgPause;
    level::LevelManager* levelManagar = nullptr;
    views::Signals* signals = nullptr;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::screens
