#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::shop {

// Where a skin card shows its bottle, in the card's reference pixels from its centre (y up): the
// level's glass sprites at one scale for every skin, so the skins' shapes compare, and the liquid
// the bottle holds.
struct SkinCardBottle {
    core::Vec2 glassCentre;  // both glass sprites
    core::Vec2 glassSize;
    core::Vec2 liquidCentre;
    core::Vec2 liquidSize;
    float liquidRadius = 0;
};

// Throws std::out_of_range for an index outside 0 to 15.
SkinCardBottle SkinCardBottleOf(int skinIndex);

}  // namespace brindlemoor::shop
