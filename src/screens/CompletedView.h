#pragma once

#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::engine {
class Scene;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::screens {

// The level-completed screen in the game scene: a canvas of its own holding the view
// "Screen"/"GameCompleted" (authored hidden: a dimmer that stops presses, a panel whose title says
// the level is done, and the buttons "GameCompleted"/"Next" and "GameCompleted"/"Home", which come
// in a moment later), the ScreenGameCompleted that serves it and the celebration of the finished
// bottles in the world. `signals` must outlive the scene.
void BuildCompletedView(engine::Scene& scene, views::Signals& signals);

// The view's own sprites (panel and buttons); the celebration draws the level's droplets.
void RegisterCompletedSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::screens
