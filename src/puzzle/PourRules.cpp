/*
 * Decides and makes pours on bottles whose filled layers come first, so that FilledCount is also
 * the index of the first empty layer. BotCanDropWater weighs the top run against the room in the
 * target. BotDropWater moves the count it is given without comparing colours, so a caller gets
 * that count from BotCanDropWater first. Nothing is kept between calls.
 */
#include "puzzle/PourRules.h"

#include <algorithm>
#include <stdexcept>

namespace brindlemoor::puzzle {

int FilledCount(const ModelBottle& bottle) {
    int count = 0;
    for (const ColorDataUnit& layer : bottle) {
        if (layer.amount > 0) {
            ++count;
        }
    }
    return count;
}

int BotCountToDrop(const ModelBottle& bottle) {
    const int top = FilledCount(bottle) - 1;
    int count = 0;
    for (int i = top; i >= 0; --i) {
        // Each layer is compared with the top one, not with its neighbour, so small differences
        // within the tolerance cannot add up along the run.
        if (!bottle[i].color.Equals(bottle[top].color)) {
            break;
        }
        ++count;
    }
    return count;
}

int BotCanDropWater(const ModelBottle& from, const ModelBottle& to) {
    const int toFilled = FilledCount(to);
    const int fromFilled = FilledCount(from);
    if (fromFilled == 0) {
        return 0;
    }
    int run = 0;
    if (toFilled == 0) {
        run = BotCountToDrop(from);
        if (run == fromFilled) {
            return 0;
        }
    } else {
        if (!from[fromFilled - 1].color.Equals(to[toFilled - 1].color)) {
            return 0;
        }
        run = BotCountToDrop(from);
    }
    // A run of 3 does not fit a target holding 2, so nothing moves; a full target has room for 0.
    return run <= CountOfLayers - toFilled ? run : 0;
}

void BotDropWater(ModelBottle& from, ModelBottle& to, int count) {
    const int toFilled = FilledCount(to);
    int i = FilledCount(from) - 1;
    if (count <= 0) {
        return;
    }
    // Checked before the loop, so a refused pour leaves both bottles unchanged.
    if (count > i + 1 || toFilled + count > CountOfLayers) {
        throw std::invalid_argument("a pour cannot move more layers than the bottles allow");
    }
    const ColorUnit poured = from[i].color;
    for (int j = 0; j < count; ++j) {
        from[i].amount = 0;
        to[toFilled + j].amount = 1;
        to[toFilled + j].color = poured;
        --i;
    }
}

bool BotIsLevelCompleted(std::span<const ModelBottle> bottles) {
    // Every layer is compared with layer 0 rather than gathered in a hash set: the hash is exact, the
    // equality has a tolerance, and a set could hold two equal liquids.
    return std::ranges::all_of(bottles, [](const ModelBottle& bottle) {
        const int filled = FilledCount(bottle);
        // Two half-full bottles of one liquid are not completed; a board without bottles is.
        return filled == 0 ||
               (filled == CountOfLayers && std::ranges::all_of(bottle, [&](const ColorDataUnit& layer) {
                    return layer.color.Equals(bottle[0].color);
                }));
    });
}

}  // namespace brindlemoor::puzzle
