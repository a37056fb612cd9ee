#pragma once

#include <string>

#include "level/GlassSkin.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/AnimationPlayer.h"

namespace brindlemoor::level {

// How long a bottle's liquid takes to rise or fall by `layers` layers: the wait of a fill or an
// emptying, and of the pour that causes it.
inline constexpr int FlowMilliseconds(int layers) {
    return layers * 1166 + 500;
}

// The tilt of a bottle pouring `run` layers when it holds `fullLayers`, at the start of the stream
// and at its end, in degrees from upright (fuller bottles need less).
float PourStartTilt(int fullLayers);
float PourEndTilt(int fullLayers, int run);

// The clip behind the trigger "Drop-{full}-{run}" (mirrored, "-R", when `mirrored`): the body moves
// beside the target and tilts toward it while the bottle's origin glides over the target (the pour's
// own movement), the liquid drains as the target fills, and the body comes back upright as the bottle
// returns. The body's neck stays over the target's mouth.
render::AnimationClip DropClip(const GlassSkin& skin, int fullLayers, int run, bool mirrored);
// "Receive-{first}-{count}": the liquid rises by `count` layers while the stream runs.
render::AnimationClip ReceiveClip(int first, int count);
// "Remove-{full}-{count}": the liquid falls by `count` layers (an undo).
render::AnimationClip RemoveClip(int full, int count);
// "Layers-{count}": the bottle settles with a small wobble as it is filled for a level.
render::AnimationClip LayersClip(int count);

// Every clip a bottle's triggers can name, on `player`.
void AddGlassClips(render::AnimationPlayer& player, const GlassSkin& skin);

}  // namespace brindlemoor::level
