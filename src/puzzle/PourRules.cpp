#include "puzzle/PourRules.h"

#include <stdexcept>
#include <unordered_set>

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
    return run <= CountOfLayers - toFilled ? run : 0;
}

void BotDropWater(ModelBottle& from, ModelBottle& to, int count) {
    const int toFilled = FilledCount(to);
    int i = FilledCount(from) - 1;
    if (count <= 0) {
        return;
    }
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
    for (const ModelBottle& bottle : bottles) {
        const int filled = FilledCount(bottle);
        std::unordered_set<ColorUnit> liquids;
        for (int i = 0; i < filled; ++i) {
            liquids.insert(bottle[i].color);
        }
        const bool acceptable = filled == 0 || (filled == CountOfLayers && liquids.size() == 1);
        if (!acceptable) {
            return false;
        }
    }
    return true;
}

}  // namespace brindlemoor::puzzle
