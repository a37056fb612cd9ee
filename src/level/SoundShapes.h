#pragma once

#include <cstdint>
#include <vector>

namespace brindlemoor::level {

// The shapes the game's synthesized sounds are made of; mono samples from -1 to 1 at `rate`.

struct Note {
    float start;     // seconds
    float length;    // seconds
    float pitch;     // hertz
    float loudness;  // 0 to 1
};

std::vector<float> Silence(float seconds, int rate);
// Bell-like tones: a sine with a soft attack and an exponential fade, and a quieter octave above.
void AddNotes(std::vector<float>& out, const std::vector<Note>& notes, int rate);
// A sweep over the whole of `out` from one pitch to another, shaped by a short fade at both ends.
void AddSweep(std::vector<float>& out, float from, float to, float loudness, int rate);
// A rush of noise over the whole of `out`, low-passed by `smoothing` (0 to 1: 1 lets it all through),
// swelling to its middle and fading out.
void AddRush(std::vector<float>& out, float smoothing, float loudness, std::uint32_t seed);
// Scales the sound down to a peak of 0.9 when notes overlap beyond it, clear of clipping.
void KeepClearOfClipping(std::vector<float>& samples);

}  // namespace brindlemoor::level
