/*
 * Judges and copies single bottles from per-layer spans that the caller owns, keeping no state
 * between calls. The completion test works from fullness first and looks at colours only when
 * every layer is full.
 */
#include "puzzle/BoardRules.h"

#include <algorithm>
#include <stdexcept>

namespace brindlemoor::puzzle {

bool IsBoardBottleCompleted(std::span<const float> fullness, std::span<const core::Color> colors) {
    if (fullness.size() != CountOfLayers) {
        return false;
    }
    // An empty bottle passes before the colour list is looked at, so that list may have any length
    // here.
    if (std::ranges::all_of(fullness, [](float value) { return value == 0.0f; })) {
        return true;
    }
    if (!std::ranges::all_of(fullness, [](float value) { return value == ColorLayerHeight; })) {
        return false;
    }
    if (colors.size() != CountOfLayers) {
        return false;
    }
    return std::ranges::all_of(colors, [&](core::Color color) { return ColorsEqual(color, colors[0]); });
}

GlassDataUnit SnapshotBoardBottle(core::Vec3 position, std::span<const float> fullness,
                                  std::span<const core::Color> colors,
                                  std::span<const core::Color> emissions) {
    // Layers past the fourth are ignored, so six fullness values with four colours and four
    // emissions are accepted.
    const std::size_t layers = std::min<std::size_t>(fullness.size(), CountOfLayers);
    if (colors.size() < layers || emissions.size() < layers) {
        throw std::invalid_argument("a bottle reports fewer colours than layers");
    }
    GlassDataUnit glass{position, {}};
    for (std::size_t i = 0; i < layers && fullness[i] > 0.0f; ++i) {
        glass.colors.push_back({colors[i], emissions[i]});
    }
    return glass;
}

}  // namespace brindlemoor::puzzle
