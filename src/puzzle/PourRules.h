#pragma once

#include <span>

#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle {

// Number of layers with liquid in them.
int FilledCount(const ModelBottle& bottle);

// Length of the run of one liquid on top; 0 for an empty bottle.
int BotCountToDrop(const ModelBottle& bottle);

// Layers a pour from `from` into `to` would move, 0 when the pour is not allowed. The whole top run
// moves or nothing; a bottle that is one single run is never poured into an empty bottle.
int BotCanDropWater(const ModelBottle& from, const ModelBottle& to);

// Moves `count` layers from the top of `from` onto `to`, copying colour values.
void BotDropWater(ModelBottle& from, ModelBottle& to, int count);

// Every bottle is empty or holds four layers of one liquid.
bool BotIsLevelCompleted(std::span<const ModelBottle> bottles);

}  // namespace brindlemoor::puzzle
