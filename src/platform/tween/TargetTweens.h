#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace brindlemoor::tween {

// Tweens of scene objects, from their current values. Each holds its target through an engine
// handle and dies with it (without completing) once the target or its object is destroyed.
// Hand the result to TweenManager::Play or to a Sequence.
//
//   bottleMove = tweens.PlayUnowned(MoveTo(bottle.Transform(), lifted, 0.25, {.ease = Ease::OutBack}));

Tween MoveTo(engine::Transform& transform, core::Vec3 position, double duration, TweenSettings settings = {});
Tween LocalMoveTo(engine::Transform& transform, core::Vec3 position, double duration,
                  TweenSettings settings = {});
Tween ScaleTo(engine::Transform& transform, core::Vec3 scale, double duration, TweenSettings settings = {});
Tween ScaleTo(engine::Transform& transform, float uniformScale, double duration, TweenSettings settings = {});
// Local Euler angles in degrees, each axis taking the short way round (never more than 180).
Tween LocalRotateTo(engine::Transform& transform, core::Vec3 degrees, double duration,
                    TweenSettings settings = {});

Tween ColorTo(engine::SpriteRenderer& sprite, core::Color color, double duration,
              TweenSettings settings = {});
// Only the alpha; the colour channels are read afresh at every step, so a colour set meanwhile stays.
Tween AlphaTo(engine::SpriteRenderer& sprite, float alpha, double duration, TweenSettings settings = {});

Tween OrthographicSizeTo(engine::Camera& camera, float size, double duration, TweenSettings settings = {});

}  // namespace brindlemoor::tween
