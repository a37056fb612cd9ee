/*
 * Builds sounds by adding layers into one buffer of samples. Silence fixes the length, the Add
 * functions mix their shapes over what is already there, and KeepClearOfClipping comes last, since
 * it measures only what has been mixed so far.
 */
#include "level/SoundShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindlemoor::level {
namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;

}  // namespace

std::vector<float> Silence(float seconds, int rate) {
    return std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

void AddNotes(std::vector<float>& out, const std::vector<Note>& notes, int rate) {
    for (const Note& note : notes) {
        const size_t first = static_cast<size_t>(note.start * static_cast<float>(rate));
        const size_t count = static_cast<size_t>(note.length * static_cast<float>(rate));
        // A note that runs past the end of the buffer is cut; the buffer never grows.
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            // The attack takes 8 ms. The fade reaches exp(-5), under 1%, at the note's end
            // whatever its length, so stopping there leaves hardly a step.
            const float envelope = std::min(1.0f, t / 0.008f) * std::exp(-t * 5.0f / note.length);
            const float tone = std::sin(Tau * note.pitch * t) + 0.3f * std::sin(Tau * 2 * note.pitch * t);
            out[first + i] += note.loudness * envelope * tone;
        }
    }
}

void AddSweep(std::vector<float>& out, float from, float to, float loudness, int rate) {
    float phase = 0;
    const size_t count = out.size();
    for (size_t i = 0; i < count; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(count);
        // The phase is summed step by step because the pitch changes: sin(Tau * pitch * t) on a
        // sweep from 200 to 400 Hz would end sounding at 600.
        phase += Tau * (from + (to - from) * share) / static_cast<float>(rate);
        // Rises over the first tenth and falls over the last three tenths.
        const float fade = std::min({1.0f, share / 0.1f, (1 - share) / 0.3f});
        out[i] += loudness * fade * std::sin(phase);
    }
}

void AddRush(std::vector<float>& out, float smoothing, float loudness, std::uint32_t seed) {
    // The seed must not be 0: xorshift would stay at 0 and give a constant -1 instead of noise.
    // The same seed repeats the same rush.
    std::uint32_t state = seed;
    float noise = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state % 10000) / 5000.0f - 1;
        noise += smoothing * (white - noise);
        const float share = static_cast<float>(i) / static_cast<float>(out.size());
        out[i] += loudness * std::sin(std::numbers::pi_v<float> * share) * noise;
    }
}

void KeepClearOfClipping(std::vector<float>& samples) {
    float peak = 0;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    // Quieter sounds stay as they are; a peak of 1.2 scales everything by 0.75.
    if (peak > 0.9f) {
        for (float& sample : samples) {
            sample *= 0.9f / peak;
        }
    }
}

}  // namespace brindlemoor::level
