#pragma once

#include <bit>
#include <cstdint>

#include "puzzle/ModelBottle.h"

namespace brindlemoor::puzzle {

// A bottle as one word, for searches that keep millions of positions: byte l holds the liquid id of
// layer l (layer 0 at the bottom), 0 when the layer is empty. Liquid ids run from 1 to 255.
using BottleCode = std::uint32_t;

// The low `layers` bytes set.
constexpr BottleCode LayerMask(int layers) {
    return layers >= CountOfLayers ? ~BottleCode{0} : (BottleCode{1} << (8 * layers)) - 1;
}

constexpr int CodeFilled(BottleCode code) {
    return (std::bit_width(code) + 7) / 8;
}

// The liquid id of the top layer; 0 for an empty bottle.
constexpr std::uint8_t CodeTop(BottleCode code) {
    const int filled = CodeFilled(code);
    return filled == 0 ? 0 : static_cast<std::uint8_t>(code >> (8 * (filled - 1)));
}

// The liquid id of the bottom layer; 0 for an empty bottle.
constexpr std::uint8_t CodeBottom(BottleCode code) {
    return static_cast<std::uint8_t>(code);
}

// Length of the run of one liquid on top.
constexpr int CodeRun(BottleCode code) {
    const int filled = CodeFilled(code);
    const BottleCode differs = code ^ ((CodeTop(code) * 0x01010101u) & LayerMask(filled));
    return filled - CodeFilled(differs);
}

// Number of runs of one liquid from bottom to top; 0 for an empty bottle.
constexpr int CodeRuns(BottleCode code) {
    // Byte l of `changes` is nonzero where layer l differs from the layer below it (layer 0 always).
    BottleCode changes = (code ^ (code << 8)) & LayerMask(CodeFilled(code));
    changes |= changes >> 4;
    changes |= changes >> 2;
    changes |= changes >> 1;
    // The four low bits of the bytes summed in the top byte.
    return static_cast<int>(((changes & 0x01010101u) * 0x01010101u) >> 24);
}

// Four layers of one liquid: such a bottle never pours and has no room.
constexpr bool CodeComplete(BottleCode code) {
    return CodeRun(code) == CountOfLayers;
}

// Layers a pour from `from` into `to` moves under the game's rule, 0 when it is not allowed: the
// whole top run moves onto the same liquid or into an empty bottle, and must fit; a bottle that is one
// single run is not poured into an empty bottle.
constexpr int CodeCanPour(BottleCode from, BottleCode to) {
    const int run = CodeRun(from);
    const int filled = CodeFilled(from);
    if (run == 0) {
        return 0;
    }
    if (to == 0) {
        return run == filled ? 0 : run;
    }
    return CodeTop(to) == CodeTop(from) && run <= CountOfLayers - CodeFilled(to) ? run : 0;
}

// Moves the top `layers` layers of `from` onto `to`; the caller has checked that they fit.
constexpr void CodePour(BottleCode& from, BottleCode& to, int layers) {
    const int fromFilled = CodeFilled(from);
    const std::uint8_t liquid = CodeTop(from);
    from &= LayerMask(fromFilled - layers);
    to |= ((liquid * 0x01010101u) & LayerMask(layers)) << (8 * CodeFilled(to));
}

}  // namespace brindlemoor::puzzle
