/*
 * Turns a shop card over through its Animator's triggers and scales its selection mark in or out.
 */
#include "shop/ShopItem.h"

#include <stdexcept>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::shop {

void ShopItem::Open(bool force) {
    engine::Animator* turns = animator();
    if (turns == nullptr) {
        throw std::logic_error("The shop card '" + GameObject().Name() + "' has no Animator to turn it over");
    }
    turns->SetTrigger(force ? InstaFlipTrigger : FlipTrigger);
}

void ShopItem::SetSelected(bool value) {
    engine::GameObject* mark = selected.Get();
    if (mark == nullptr) {
        return;
    }
    // The earlier tween is dropped first, so a quick choose and unchoose do not leave two tweens
    // pulling at one scale.
    markTween.Kill();
    if (value) {
        mark->SetActive(true);
    }
    markTween =
        Play(tween::ScaleTo(mark->Transform(), value ? 1.0f : 0.0f, MarkSeconds,
                            {.ease = tween::Ease::OutBack, .onComplete = [mark = selected, value] {
                                 // The mark is looked up again when the tween ends, as it may be
                                 // gone by then; a hidden mark is switched off after it has
                                 // shrunk.
                                 if (engine::GameObject* shown = mark.Get(); shown != nullptr && !value) {
                                     shown->SetActive(false);
                                 }
                             }}));
}

}  // namespace brindlemoor::shop
