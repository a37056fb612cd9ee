#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Template.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::merge {

// How large a merge bottle stands: the level's glass art at this share of its size in play.
inline constexpr float MergeBottleScale = 0.28f;

// "Merge-Bottle-{level}".
std::string MergeUnitTemplateName(int level);

// One template per level (0 to 15), each showing that level's bottle skin with the level's glass
// art, filled with the level's own colour: a root with the MergeUnit, a sorting group (so the
// dragged bottle draws over the others), a collider for the finger and the merge flash.
std::vector<engine::Template> MergeUnitTemplates();

// The tutorial's pointer: a hand whose fingertip is at the sprite's pivot.
inline constexpr const char* MergePointerSprite = "merge/pointer";
inline constexpr core::Vec2 MergePointerPivot{52.0f / 128, 6.0f / 160};

// The bottle of `level` as one sprite, for the interface: "merge/bottle_{level}".
std::string MergeBottleSprite(int level);

// The board's own sprites (slots, liquids, flash, pointer, the bottles for the interface); the glass
// art of the board's bottles is the level's (level::RegisterGlassSprites).
void RegisterMergeSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::merge
