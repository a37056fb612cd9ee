#pragma once

#include <vector>

namespace brindlemoor::screens {

// The game's music, made by its own synthesis (no sound files): a calm minute of soft pads over a
// slow bass, with a slow pentatonic melody and its echoes, as mono samples from -1 to 1 at
// `sampleRate`. It is a loop: every note that rings past the end goes on at the start, so played
// round and round it runs on without a seam. Takes a while: synthesize it off the main thread.
std::vector<float> SynthesizeMusicLoop(int sampleRate);

// The loop's length: sixteen bars of four beats at 64 beats a minute.
inline constexpr double MusicLoopSeconds = 60.0;

}  // namespace brindlemoor::screens
