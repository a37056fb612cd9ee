#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::engine {
class Scene;
}

namespace brindlemoor::merge {

class MergeManager;

// The board's layout: a 4 x 4 grid of slots around the origin of the board, within the 14 x 14
// area that the camera frames around it.
inline constexpr int MergeBoardColumns = 4;
inline constexpr float MergeSlotSpacing = 3.3f;
inline constexpr float MergeSlotSize = 3.1f;
inline constexpr float MergePointerWidth = 2.6f;

// Slot `index` counts from the top left, row by row, in the board's own coordinates.
core::Vec3 MergeSlotPosition(int index);

// Builds the merge board into `scene` at the world's origin, seen by the main camera: the
// "Merge Board" object with its MergeManager, MergeTutorial and MergeInstaller (the sixteen bottle
// templates for the scene, the board for the whole game), the sixteen slots and the root of the
// bottles, which also holds the tutorial's pointer. The board
// fills itself from the player's record once that has loaded. Register the sprites first
// (RegisterMergeSprites and level::RegisterGlassSprites).
MergeManager& BuildMergeBoard(engine::Scene& scene);

}  // namespace brindlemoor::merge
