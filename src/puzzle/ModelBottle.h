#pragma once

#include <array>
#include <vector>

#include "puzzle/ColorUnit.h"

namespace brindlemoor::puzzle {

// Layers of one bottle, numbered from 0 at the bottom.
inline constexpr int CountOfLayers = 4;

// An amount of one liquid: all of a colour in a level (amount 4), or one layer of a model bottle
// (amount 1 when filled, 0 when empty).
struct ColorDataUnit {
    int amount = 0;
    ColorUnit color;
};

// The rules' and the solver's form of a bottle: filled layers first, then empty ones. An empty
// layer's colour is whatever it last held and means nothing.
using ModelBottle = std::array<ColorDataUnit, CountOfLayers>;

// A board state for the rules and the solver, in bottle order.
using ModelBoard = std::vector<ModelBottle>;

}  // namespace brindlemoor::puzzle
