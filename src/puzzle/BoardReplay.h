#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/History.h"

namespace brindlemoor::puzzle {

// One pour to play again: from which bottle to which, and how many layers it moved.
struct ReplayPour {
    int from = 0;
    int to = 0;
    int layers = 0;
};

// A board played again from a level's start with the undo history of its pours (oldest first), or
// why the pours do not fit the start (then `problem` says which).
struct ReplayResult {
    std::vector<GlassDataUnit> glasses;
    std::vector<History::Data> history;
    std::string problem;

    bool Ok() const { return problem.empty(); }
};

// The most empty bottles a board may be given.
inline constexpr int MaxExtraBottles = 4;

// Adds `extraBottles` empty bottles to `start` (every bottle then takes its place in the layout of
// the new count, as an added bottle does on the board), then makes each pour by the player's rule:
// the whole top run of one liquid moves, if the target is empty or shows the same liquid on top and
// has room; a bottle of four layers of one liquid is not poured. A pour that the board does not
// allow, or that moves another number of layers than recorded, makes the result a problem.
ReplayResult ReplayPours(std::vector<GlassDataUnit> start, int extraBottles,
                         std::span<const ReplayPour> pours, core::Vec2 glassSize);

// A short text that changes with any change of a level's start: its bottles, their places and every
// layer's colour and emission. A board recorded on another start (another generator, another
// palette) has another fingerprint.
std::string BoardFingerprint(std::span<const GlassDataUnit> start);

}  // namespace brindlemoor::puzzle
