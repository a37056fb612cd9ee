#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::data {
class UserData;
}

namespace brindlemoor::merge {

class MergeManager;
class MergeUnit;

// Teaches the first merge, beside the MergeManager on the board's object: while the player has
// never merged, a bottle's arrival that brings two bottles of one level onto the board shows a
// pointer travelling from one to the other, over and over; the first merge hides it for good (the
// record's merge count is saved). The pointer is decorative: it has no collider, so presses reach
// the bottles under it. It shares the bottles' parent, so it shrinks with the board.
class MergeTutorial : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr double TravelSeconds = 1.25;
    static constexpr double PopSeconds = 0.1;
    static constexpr double HideSeconds = 0.25;
    static constexpr float PointerDepth = -5;  // in front of the bottles

    void SetTutorialPointer(render::SpriteRenderer& pointer) { tutorialPointer = engine::HandleOf(pointer); }

    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    void Show();
    void Hide();
    void Animate(engine::Handle<MergeUnit> from, engine::Handle<MergeUnit> to);

    engine::Handle<render::SpriteRenderer> tutorialPointer;
    data::UserData* userData = nullptr;
    tween::TweenHandle tutorialTween;
    tween::TweenHandle popTween;  // the pointer's scale as it appears
    MergeManager* mergeManager = nullptr;
};

}  // namespace brindlemoor::merge
