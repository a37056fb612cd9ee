#pragma once

#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::engine {
class GameObject;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// The main screen's "Main"/"Daily" button with the streak under it, and the component that serves
// them (screens::MainBoardEntry), on the view `screen`.
void AddBoardButtons(engine::GameObject& screen, views::Signals& signals);
void RegisterBoardButtonSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::app
