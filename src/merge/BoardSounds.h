#pragma once

#include <vector>

namespace brindlemoor::merge {

// The merge board's sounds, made by the game's own synthesis at start (no sound files): mono samples
// from -1 to 1 at `sampleRate`. Moved: a bottle set down on a free slot; MovedBack: one sliding back;
// NewAdded: a bottle earned by a level popping in; Merged: two bottles become one; Unlocked: the
// skin of a level reached for the first time.
enum class BoardSound { Moved, MovedBack, NewAdded, Merged, Unlocked };

std::vector<float> SynthesizeBoardSound(BoardSound sound, int sampleRate);

}  // namespace brindlemoor::merge
