#include "merge/MergeTutorial.h"

#include <stdexcept>

#include "data/UserData.h"
#include "merge/MergeManager.h"
#include "merge/MergeUnit.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::merge {

void MergeTutorial::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
}

void MergeTutorial::Start() {
    mergeManager = GetComponent<MergeManager>();
    if (mergeManager == nullptr) {
        throw std::logic_error("MergeTutorial needs the MergeManager on its object");
    }
    const auto neverMerged = [this] { return userData->Loaded() && userData->Data()->mergeTimes == 0; };
    Subscribe(mergeManager->OnMergeCounterChanged(), [this](const int&) { Hide(); });
    Subscribe(mergeManager->OnMergeUnitSpawned(), [this, neverMerged](MergeUnit* const&) {
        if (neverMerged() && mergeManager->HasMergableUnits()) {
            Show();
        }
    });
    // The board may have been rebuilt from the record before this started.
    if (neverMerged() && mergeManager->HasMergableUnits()) {
        Show();
    }
}

void MergeTutorial::Show() {
    // The pair that stays is the last bottle in slot order that has a partner, with its first one.
    const MergeUnit* from = nullptr;
    const MergeUnit* to = nullptr;
    const std::vector<MergeUnit*> units = mergeManager->MergeUnits();
    for (const MergeUnit* unit : units) {
        for (const MergeUnit* other : units) {
            if (other->SaveData().level == unit->SaveData().level &&
                other->SaveData().positionIndex != unit->SaveData().positionIndex) {
                from = unit;
                to = other;
                break;
            }
        }
    }
    render::SpriteRenderer* pointer = tutorialPointer.Get();
    if (pointer == nullptr || from == nullptr) {
        return;
    }
    tutorialTween.Kill();
    popTween.Kill();
    pointer->GameObject().SetActive(true);
    pointer->Transform().SetLocalScale({0, 0, 0});
    popTween = Play(tween::ScaleTo(pointer->Transform(), 1.0f, PopSeconds, {.ease = tween::Ease::OutSine}));
    Animate(engine::HandleOf(*from), engine::HandleOf(*to));
}

void MergeTutorial::Animate(engine::Handle<MergeUnit> from, engine::Handle<MergeUnit> to) {
    const MergeUnit* start = from.Get();
    const MergeUnit* end = to.Get();
    render::SpriteRenderer* pointer = tutorialPointer.Get();
    if (start == nullptr || end == nullptr || pointer == nullptr) {
        return;  // the board was cleared
    }
    // In the bottles' own space, which holds also while the board is shrunk to nothing. Each lap
    // reads the bottles' places afresh, so the pointer follows a bottle that was moved.
    const core::Vec3 a = start->Transform().LocalPosition();
    const core::Vec3 b = end->Transform().LocalPosition();
    engine::Transform& place = pointer->Transform();
    place.SetLocalPosition({a.x, a.y, PointerDepth});
    tutorialTween = Play(tween::LocalMoveTo(
        place, {b.x, b.y, PointerDepth}, TravelSeconds,
        {.ease = tween::Ease::InOutQuad, .onComplete = [this, from, to] { Animate(from, to); }}));
}

void MergeTutorial::Hide() {
    render::SpriteRenderer* pointer = tutorialPointer.Get();
    if (pointer == nullptr || !pointer->GameObject().ActiveSelf()) {
        return;
    }
    tutorialTween.Kill();
    popTween.Kill();
    tutorialTween = Play(tween::ScaleTo(
        pointer->Transform(), 0.0f, HideSeconds,
        {.ease = tween::Ease::InSine, .onComplete = [object = engine::HandleOf(pointer->GameObject())] {
             if (engine::GameObject* live = object.Get()) {
                 live->SetActive(false);
             }
         }}));
}

}  // namespace brindlemoor::merge
