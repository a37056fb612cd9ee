#pragma once

#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::engine {
class GameObject;
}
namespace brindlemoor::level {
class LevelManager;
}

namespace brindlemoor::screens {

// Teaches the first levels by pointing at bottles, on the level controller's object: for each of
// the first levelsCount levels it walks the level's stored solution, pointing at the bottle to pour
// from, then, once that one is lifted, at the bottle to pour into; the pointer goes while a pour
// runs and comes back at the next step. It never blocks input nor checks that the player follows
// it. The pointer is decorative (no collider, so taps reach the bottles) and, as a child of the
// board, shrinks with it when the board hides.
class GameTutorial : public kit::BaseScenelet {
public:
    static constexpr float PointerHeight = 6;

    // The pointer's art, a hand pointing down ("tutorial_pointer").
    static void RegisterSprites(render::SpriteLibrary& sprites);
    // Adds the tutorial and its pointer to the board, the object of the level controller.
    static GameTutorial& AddTo(engine::GameObject& board);

    int LevelsCount() const { return levelsCount; }
    void SetLevelsCount(int value) { levelsCount = value; }
    void SetTutorialPointer(render::SpriteRenderer& pointer) { tutorialPointer = engine::HandleOf(pointer); }
    bool TutorialActive() const { return tutorialActive; }
    void SetTutorialActive(bool value) { tutorialActive = value; }

    void ShowTutorial(int glassIndex);
    void HideTutorial();

    void Start() override;

private:
    void ShowStepSource(int step);
    int StepCount() const;

    int levelsCount = 3;
    engine::Handle<render::SpriteRenderer> tutorialPointer;
    tween::TweenHandle tutorialTween;
    level::LevelManager* levelManager = nullptr;
    int stepsCompleted = 0;
    bool tutorialActive = false;
};

}  // namespace brindlemoor::screens
