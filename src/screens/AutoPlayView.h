#pragma once

#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/views/Signals.h"

namespace brindlemoor::screens {

class ScreenGameAutoPlay;

// The sprites of the automatic play's controls; register them before the view first shows.
void RegisterAutoPlaySprites(render::SpriteLibrary& sprites);

// Builds the view "Screen"/"GameAutoPlay" on a canvas of its own over the game's interface, hidden:
// a round play/pause toggle ("GameAutoPlay"/"TogglePlay") whose two images are a triangle and two
// bars, between step back and step ("GameAutoPlay"/"StepBack", "Step", shown while paused), the
// speed ("GameAutoPlay"/"Speed", 1x, 2x, 4x) and a Skip button ("GameAutoPlay"/"Skip"), above the
// in-level buttons; with the
// ScreenGameAutoPlay that serves them, which it returns. Call while a frame runs (the view's animation needs
// the frame loop's tweens); `signals` must outlive the scene.
ScreenGameAutoPlay& BuildAutoPlayView(engine::Scene& scene, views::Signals& signals);

}  // namespace brindlemoor::screens
