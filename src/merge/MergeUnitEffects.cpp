/*
 * Plays the light burst as two tweens on one sprite, scale and alpha. A second call during a flash
 * stops both before the sprite is reset, since they would otherwise go on writing over the new
 * start values.
 */
#include "merge/MergeUnitEffects.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::merge {

void MergeUnitEffects::Flash() {
    render::SpriteRenderer* sprite = flash.Get();
    if (sprite == nullptr) {
        return;
    }
    glow.Kill();
    burst.Kill();
    engine::GameObject& object = sprite->GameObject();
    object.SetActive(true);
    sprite->SetColor({1, 1, 0.92f, 0.95f});
    object.Transform().SetLocalScale({0.5f, 0.5f, 1});
    burst = Play(tween::ScaleTo(object.Transform(), core::Vec3{1.7f, 1.7f, 1}, FlashSeconds,
                                {.ease = tween::Ease::OutQuad}));
    glow = Play(tween::AlphaTo(*sprite, 0, FlashSeconds,
                               {.ease = tween::Ease::InQuad, .onComplete = [handle = flash] {
                                    // Looked up again, as the sprite may be gone by the time the
                                    // fade ends.
                                    if (render::SpriteRenderer* done = handle.Get()) {
                                        done->GameObject().SetActive(false);
                                    }
                                }}));
}

}  // namespace brindlemoor::merge
