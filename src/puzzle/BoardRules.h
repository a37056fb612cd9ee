#pragma once

#include <span>

#include "platform/core/Math.h"
#include "puzzle/GlassDataUnit.h"

namespace brindlemoor::puzzle {

// Fullness of a layer of a bottle on the board: 0 is empty, this is full.
inline constexpr float ColorLayerHeight = 2.0f;

// Whether one bottle on the board counts as solved, from its layer fullness values and layer colours
// as the bottle reports them: four empty layers, or four full layers of one colour. Emission is not
// compared, and a partly filled layer fails.
bool IsBoardBottleCompleted(std::span<const float> fullness, std::span<const core::Color> colors);

// A bottle on the board as a level record: one liquid per layer from the bottom while the layer
// holds something; the scan stops at the first empty layer.
GlassDataUnit SnapshotBoardBottle(core::Vec3 position, std::span<const float> fullness,
                                  std::span<const core::Color> colors,
                                  std::span<const core::Color> emissions);

}  // namespace brindlemoor::puzzle
