#pragma once

#include <vector>

namespace brindlemoor::level {

// The sounds of level play, made by the game's own synthesis at start (no sound files): mono
// samples from -1 to 1 at `sampleRate`.
enum class GameSound { Lift, Pour, Refused, BottleCompleted, LevelCompleted, Undo, Hint };

// `layers` sets the length of a pour (it lasts as long as the liquid runs); other sounds ignore it.
std::vector<float> SynthesizeSound(GameSound sound, int layers, int sampleRate);

}  // namespace brindlemoor::level
