#pragma once

#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::app {

// A slim bar of four figures between the main screen's title and the merge board: levels completed,
// solves in the fewest pours, the current and the best streak of clean solves
// (screens::StatisticsShower), each over its caption.
void AddStatisticsPanel(engine::GameObject& screen);

void RegisterStatisticsSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::app
