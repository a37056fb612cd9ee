#pragma once

#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::merge {

// The flash of a merge bottle: a glow behind it that bursts out and fades, for a merge and for a
// bottle newly earned.
class MergeUnitEffects : public kit::BaseScenelet {
public:
    static constexpr double FlashSeconds = 0.4;

    void SetFlash(render::SpriteRenderer& sprite) { flash = engine::HandleOf(sprite); }
    void Flash();

private:
    engine::Handle<render::SpriteRenderer> flash;
    tween::TweenHandle glow;
    tween::TweenHandle burst;
};

}  // namespace brindlemoor::merge
