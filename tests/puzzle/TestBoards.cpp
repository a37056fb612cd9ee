/*
 * Turns letters into liquids and strings into bottles for the puzzle tests, and spreads given
 * layers over random bottles. Lettered and random boards both go through ToModelBoard, as real
 * glasses do.
 */
#include "TestBoards.h"

#include <algorithm>

namespace brindlemoor::puzzle::testing {

std::vector<ColorUnit> TestPalette(int size) {
    std::vector<ColorUnit> palette;
    for (int k = 0; k < size; ++k) {
        // The value depends on k alone, so entry k is the same for any palette size and a letter
        // matches it. Sixteenths are exact in a float: A gets 0.0625 and B 0.125.
        const float v = static_cast<float>(k + 1) / 16.0f;
        palette.push_back({{v, 1.0f - v, 0.5f, 1.0f}, {v, v, v, 1.0f}});
    }
    return palette;
}

ColorUnit Liquid(char letter) {
    return TestPalette(26)[letter - 'A'];
}

std::vector<GlassDataUnit> Glasses(const std::vector<std::string_view>& bottles) {
    std::vector<GlassDataUnit> glasses;
    for (std::string_view bottle : bottles) {
        GlassDataUnit& glass = glasses.emplace_back();
        for (char letter : bottle) {
            glass.colors.push_back(Liquid(letter));
        }
    }
    return glasses;
}

ModelBoard Board(const std::vector<std::string_view>& bottles) {
    return ToModelBoard(Glasses(bottles));
}

ModelBoard SpreadAtRandom(std::vector<ColorUnit> layers, int bottles, std::mt19937& rng) {
    std::shuffle(layers.begin(), layers.end(), rng);
    std::vector<GlassDataUnit> glasses(static_cast<std::size_t>(bottles));
    for (const ColorUnit& layer : layers) {
        GlassDataUnit* glass = nullptr;
        // Full bottles are drawn again until one has room, so the layers must fit into the bottles
        // or the loop would not end.
        do {
            glass = &glasses[rng() % glasses.size()];
        } while (glass->colors.size() == CountOfLayers);
        glass->colors.push_back(layer);
    }
    return ToModelBoard(glasses);
}

}  // namespace brindlemoor::puzzle::testing
