/*
 * Searches breadth first for a sequence of pours that finishes a board, one depth per round. Each
 * round tries the pours of the frontier's states in order of source and target bottle, and the
 * first pour that finishes a board ends the search. The order of states and bottles therefore
 * decides which path is returned.
 */
#include "ReferenceSolver.h"

#include "puzzle/PourRules.h"

namespace brindlemoor::puzzle::testing {

namespace {

// The bottle must hold at least one layer, otherwise the index is -1. Callers ask only after
// BotCanDropWater has allowed a pour out of it.
const ColorUnit& TopLayer(const ModelBottle& bottle) {
    return bottle[FilledCount(bottle) - 1].color;
}

}  // namespace

std::optional<std::list<History::Data>> ReferenceResolveFrontier(std::list<BFSContainer> frontier) {
    while (true) {
        std::list<BFSContainer> next;
        for (const BFSContainer& node : frontier) {
            if (node.steps.size() >= 70) {
                continue;
            }
            const int count = static_cast<int>(node.bottles.size());
            for (int i = 0; i < count; ++i) {
                for (int j = 0; j < count; ++j) {
                    if (j == i) {
                        continue;
                    }
                    const int layers = BotCanDropWater(node.bottles[i], node.bottles[j]);
                    if (layers <= 0) {
                        continue;
                    }
                    const ColorUnit& liquid = TopLayer(node.bottles[i]);
                    int repeats = 0;
                    // The number of layers is not compared, so three earlier pours of one layer
                    // also rule out a pour of three. This check comes before the one for the slot,
                    // so a state refused here leaves the pour free for a later state.
                    for (const History::Data& step : node.steps) {
                        if (step.fromBottleIndex == i && step.toBottleIndex == j &&
                            ColorsEqual(step.color, liquid.color) &&
                            ColorsEqual(step.emission, liquid.emission)) {
                            ++repeats;
                        }
                    }
                    if (repeats > 2) {
                        continue;
                    }
                    bool slotTaken = false;
                    // One state per depth may make a given pour, which limits a depth to n * (n -
                    // 1) states for n bottles. States in next have just gained a step, so back()
                    // is valid.
                    for (const BFSContainer& other : next) {
                        if (other.steps.back().fromBottleIndex == i &&
                            other.steps.back().toBottleIndex == j) {
                            slotTaken = true;
                        }
                    }
                    if (slotTaken) {
                        continue;
                    }
                    BFSContainer& copy = next.emplace_back(node);
                    // The reference points into the copied board, so the step must be recorded
                    // before the pour clears or changes that layer.
                    const ColorUnit& poured = TopLayer(copy.bottles[i]);
                    copy.steps.push_back({poured.color, poured.emission, layers, i, j});
                    BotDropWater(copy.bottles[i], copy.bottles[j], layers);
                    // Completion is tested only after a pour, so a board that is finished at the
                    // start yields no path.
                    if (BotIsLevelCompleted(copy.bottles)) {
                        return copy.steps;
                    }
                }
            }
        }
        if (next.empty()) {
            return std::nullopt;
        }
        frontier = std::move(next);
    }
}

std::optional<std::list<History::Data>> ReferenceResolve(std::span<const ModelBottle> bottles) {
    return ReferenceResolveFrontier({BFSContainer{{}, ModelBoard(bottles.begin(), bottles.end())}});
}

}  // namespace brindlemoor::puzzle::testing
