#include "level/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "level/GlassClips.h"
#include "level/SoundShapes.h"

namespace brindlemoor::level {
namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;

// Liquid running: bubbles, short drops in pitch at random moments over a soft rush of noise,
// rising as the target fills.
std::vector<float> Pour(int layers, int rate) {
    const float seconds = static_cast<float>(FlowMilliseconds(layers) - 500) / 1000;
    std::vector<float> out(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
    std::uint32_t state = 0x2545F491u;
    auto random = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state % 10000) / 10000.0f;
    };
    float noise = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(out.size());
        noise += 0.05f * ((random() * 2 - 1) - noise);  // low-passed: a rush, not a hiss
        const float fade = std::min({1.0f, share / 0.05f, (1 - share) / 0.15f});
        out[i] += 0.5f * fade * noise;
    }
    const int bubbles = static_cast<int>(seconds * 14);
    for (int b = 0; b < bubbles; ++b) {
        const float start = random() * (seconds - 0.08f);
        const float pitch = 500 + 500 * (start / seconds) + 250 * random();
        const size_t first = static_cast<size_t>(start * static_cast<float>(rate));
        const size_t count = static_cast<size_t>(0.05f * static_cast<float>(rate));
        float phase = 0;
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            phase += Tau * pitch * (1 + 12 * t) / static_cast<float>(rate);
            out[first + i] += 0.22f * std::exp(-t * 60) * std::sin(phase);
        }
    }
    return out;
}

}  // namespace

std::vector<float> SynthesizeSound(GameSound sound, int layers, int sampleRate) {
    std::vector<float> out;
    switch (sound) {
        case GameSound::Lift:
            out = Silence(0.12f, sampleRate);
            AddSweep(out, 420, 760, 0.35f, sampleRate);
            break;
        case GameSound::Pour:
            out = Pour(std::clamp(layers, 1, 4), sampleRate);
            break;
        case GameSound::Refused:
            out = Silence(0.28f, sampleRate);
            AddNotes(out, {{0, 0.12f, 196, 0.4f}, {0.13f, 0.15f, 185, 0.4f}}, sampleRate);
            break;
        case GameSound::BottleCompleted:
            out = Silence(0.7f, sampleRate);
            AddNotes(out, {{0, 0.4f, 784, 0.3f}, {0.08f, 0.4f, 988, 0.3f}, {0.16f, 0.5f, 1175, 0.3f}},
                     sampleRate);
            break;
        case GameSound::LevelCompleted:
            out = Silence(1.4f, sampleRate);
            AddNotes(out,
                     {{0, 0.35f, 523, 0.3f},
                      {0.14f, 0.35f, 659, 0.3f},
                      {0.28f, 0.35f, 784, 0.3f},
                      {0.42f, 0.9f, 1047, 0.35f},
                      {0.42f, 0.9f, 659, 0.2f}},
                     sampleRate);
            break;
        case GameSound::Undo:
            out = Silence(0.16f, sampleRate);
            AddSweep(out, 700, 380, 0.35f, sampleRate);
            break;
        case GameSound::Hint:
            out = Silence(0.6f, sampleRate);
            AddNotes(out, {{0, 0.4f, 1319, 0.22f}, {0.12f, 0.45f, 1568, 0.22f}}, sampleRate);
            break;
    }
    KeepClearOfClipping(out);
    return out;
}

}  // namespace brindlemoor::level
