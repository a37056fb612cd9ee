/*
 * Converts bottles with a variable list of layers into the fixed-size model form, keeping their
 * order so that an index means the same bottle in both.
 */
#include "puzzle/GlassDataUnit.h"

#include <stdexcept>

namespace brindlemoor::puzzle {

ModelBottle ToModelBottle(const GlassDataUnit& glass) {
    // Without this check the loop below would silently drop the layers past the fourth.
    if (glass.colors.size() > CountOfLayers) {
        throw std::invalid_argument("a bottle holds at most four layers");
    }
    ModelBottle bottle;
    for (std::size_t i = 0; i < bottle.size(); ++i) {
        if (i < glass.colors.size()) {
            bottle[i] = {1, glass.colors[i]};
        } else {
            bottle[i] = {0, {core::Color::Clear(), core::Color::Clear()}};
        }
    }
    return bottle;
}

ModelBoard ToModelBoard(std::span<const GlassDataUnit> glasses) {
    ModelBoard board;
    board.reserve(glasses.size());
    for (const GlassDataUnit& glass : glasses) {
        board.push_back(ToModelBottle(glass));
    }
    return board;
}

}  // namespace brindlemoor::puzzle
