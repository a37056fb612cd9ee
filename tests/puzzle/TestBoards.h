#pragma once

#include <random>
#include <string_view>
#include <vector>

#include "puzzle/ColorUnit.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle::testing {

// Twelve distinct liquids; the generator only cares about their order and that they differ.
std::vector<ColorUnit> TestPalette(int size = 12);

// Liquid 'A' + k is palette entry k.
ColorUnit Liquid(char letter);

// Bottles written bottom to top as letters, e.g. {"ABBB", "BAAA", ""}.
std::vector<GlassDataUnit> Glasses(const std::vector<std::string_view>& bottles);
ModelBoard Board(const std::vector<std::string_view>& bottles);

// The layers shuffled and poured one by one into random bottles that have room, as a level's are spread.
ModelBoard SpreadAtRandom(std::vector<ColorUnit> layers, int bottles, std::mt19937& rng);

}  // namespace brindlemoor::puzzle::testing
