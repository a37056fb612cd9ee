#pragma once

#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/views/Signals.h"

namespace brindlemoor::screens {

class GameLostNotice;

// The sprites of the lost-board notice; register them before it first shows.
void RegisterGameLostSprites(render::SpriteLibrary& sprites);

// Builds the view "Screen"/"GameLost", hidden, on a canvas of its own over the board and under the
// game's interface (so its pop-ups cover it): a quiet plate above the in-level buttons saying the
// board can no longer be won, with a Rewind button ("GameLost"/"Rewind"). Only the button takes
// presses; the plate lets them through to the bottles. With the GameLostNotice that shows and hides
// it, which it returns. Call while a frame runs; `signals` must outlive the scene.
GameLostNotice& BuildGameLostView(engine::Scene& scene, views::Signals& signals);

}  // namespace brindlemoor::screens
