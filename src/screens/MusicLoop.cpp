#include "screens/MusicLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brindlemoor::screens {
namespace {

constexpr double Beat = MusicLoopSeconds / 64;  // seconds
constexpr double Tau = 2 * std::numbers::pi;

double Hertz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// A sine partial of a voice: its pitch as a share of the voice's, and its loudness.
struct Partial {
    double ratio;
    double loudness;
};

// One sounding note: when, how long (its release included), how loud, with what partials, and how
// it swells and fades. `attack` and `release` are smooth (Ramp), so a note starts and
// ends at silence without a click; `decay` > 0 lets it ring away after the attack.
struct Voice {
    double start;
    double length;
    double pitch;
    double loudness;
    double attack;
    double release;
    double decay;
    std::array<Partial, 4> partials;  // unused ones silent
};

// A smooth step from 0 to 1 that leaves and arrives flat.
double Ramp(double share) {
    const double x = std::clamp(share, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// The voice's samples. Each partial is a rotating phasor, far cheaper than a sine per sample over a
// whole minute; the four are kept in registers and turn side by side.
std::vector<float> Render(const Voice& voice, int rate) {
    constexpr size_t Count = std::tuple_size_v<decltype(voice.partials)>;
    std::array<double, Count> loudness{};
    std::array<double, Count> turnCos{};
    std::array<double, Count> turnSin{};
    std::array<double, Count> c{};
    std::array<double, Count> s{};
    for (size_t p = 0; p < Count; ++p) {
        const double step = Tau * voice.pitch * voice.partials[p].ratio / rate;
        loudness[p] = voice.partials[p].loudness;
        turnCos[p] = std::cos(step);
        turnSin[p] = std::sin(step);
        c[p] = 1;
    }
    std::vector<float> out(static_cast<size_t>(voice.length * rate));
    const double decayStep = std::exp(-voice.decay / rate);
    double decayed = 1;
    const double tick = 1.0 / rate;
    double t = 0;
    for (size_t i = 0; i < out.size(); ++i, t += tick) {
        double envelope = voice.loudness * decayed;
        if (t < voice.attack) {
            envelope *= Ramp(t / voice.attack);
        }
        if (voice.length - t < voice.release) {
            envelope *= Ramp((voice.length - t) / voice.release);
        }
        double sum = 0;
        for (size_t p = 0; p < Count; ++p) {
            sum += loudness[p] * s[p];
            const double turned = c[p] * turnCos[p] - s[p] * turnSin[p];
            s[p] = s[p] * turnCos[p] + c[p] * turnSin[p];
            c[p] = turned;
        }
        out[i] = static_cast<float>(envelope * sum);
        decayed *= decayStep;
    }
    return out;
}

// Adds `sound` into the loop from `start` seconds on; what runs past the end wraps round to the start.
void AddAt(std::vector<float>& loop, const std::vector<float>& sound, double start, float gain, int rate) {
    size_t at = static_cast<size_t>(std::llround(start * rate)) % loop.size();
    for (float sample : sound) {
        loop[at] += gain * sample;
        at = at + 1 == loop.size() ? 0 : at + 1;
    }
}

// Softens the highs a little: each echo sounds duller than the one before.
void Dull(std::vector<float>& sound) {
    float low = 0;
    for (float& sample : sound) {
        low += 0.35f * (sample - low);
        sample = low;
    }
}

struct Chord {
    int bass;
    std::array<int, 4> pad;
};

// Two bars each: C, Am, F, G, C, Em, F, G, and round again to C.
constexpr std::array<Chord, 8> Chords{{
    {48, {60, 64, 67, 74}},
    {45, {57, 60, 64, 67}},
    {41, {53, 57, 60, 64}},
    {43, {55, 59, 62, 64}},
    {48, {60, 64, 67, 74}},
    {40, {52, 55, 59, 62}},
    {41, {53, 57, 60, 64}},
    {43, {55, 59, 62, 64}},
}};

struct MelodyNote {
    double beat;
    double beats;
    int note;
};

// On the major pentatonic of C only (C D E G A), two bars to each chord.
constexpr std::array<MelodyNote, 37> Melody{{
    {0, 2, 76},    {2, 1, 79},      {3, 1, 81},  {4, 3, 79},                                   // C
    {8, 2, 81},    {10, 1, 84},     {11, 1, 81}, {12, 3, 76},                                  // Am
    {16, 2, 81},   {18, 1, 79},     {19, 1, 76}, {20, 3, 74},                                  // F
    {24, 2, 74},   {26, 1, 76},     {27, 1, 79}, {28, 3, 74},                                  // G
    {32, 2, 79},   {34, 1, 76},     {35, 1, 74}, {36, 3, 72},                                  // C
    {40, 2, 76},   {42, 1, 79},     {43, 1, 81}, {44, 3, 79},                                  // Em
    {48, 1.5, 81}, {49.5, 0.5, 79}, {50, 2, 76}, {52, 1, 72},   {53, 2, 74},                   // F
    {56, 2, 74},   {58, 1, 76},     {59, 1, 79}, {60, 1.5, 74}, {61.5, 0.5, 72}, {62, 1, 74},  // G
    {63, 0.5, 76}, {63.5, 0.5, 79},  // leading into the start
}};

constexpr double ChordBeats = 8;
constexpr double EchoBeats = 0.75;
constexpr int Echoes = 4;
constexpr double EchoFeedback = 0.38;
constexpr float Peak = 0.5f;  // under the game's sounds

}  // namespace

std::vector<float> SynthesizeMusicLoop(int sampleRate) {
    std::vector<float> loop(static_cast<size_t>(std::llround(MusicLoopSeconds * sampleRate)), 0.0f);
    for (size_t index = 0; index < Chords.size(); ++index) {
        const Chord& chord = Chords[index];
        const double start = static_cast<double>(index) * ChordBeats * Beat;
        const double length = ChordBeats * Beat + 2.5;  // rings on under the next chord
        for (size_t n = 0; n < chord.pad.size(); ++n) {
            // Three slightly detuned copies drift in and out of phase: a slow, soft shimmer.
            const Voice pad{0,
                            length,
                            Hertz(chord.pad[n]),
                            0.055,
                            1.8,
                            2.5,
                            0,
                            {{{1, 1}, {1.003, 0.7}, {0.997, 0.7}, {2, 0.12}}}};
            AddAt(loop, Render(pad, sampleRate), start + 0.05 * static_cast<double>(n), 1, sampleRate);
        }
        const std::vector<float> bass = Render(
            {0, 4 * Beat + 1.0, Hertz(chord.bass), 0.14, 0.25, 1.2, 0.25, {{{1, 1}, {2, 0.25}}}}, sampleRate);
        for (int bar = 0; bar < 2; ++bar) {
            AddAt(loop, bass, start + bar * 4 * Beat, 1, sampleRate);
        }
    }
    for (const MelodyNote& note : Melody) {
        std::vector<float> tone = Render({0,
                                          note.beats * Beat + 1.2,
                                          Hertz(note.note),
                                          0.2,
                                          0.02,
                                          0.5,
                                          1.1,
                                          {{{1, 1}, {2, 0.2}, {3, 0.05}}}},
                                         sampleRate);
        float gain = 1;
        for (int echo = 0; echo <= Echoes; ++echo) {
            AddAt(loop, tone, (note.beat + echo * EchoBeats) * Beat, gain, sampleRate);
            gain *= static_cast<float>(EchoFeedback);
            Dull(tone);
        }
    }
    // No offset, then the loudness the music plays at.
    double sum = 0;
    for (float sample : loop) {
        sum += sample;
    }
    const float mean = static_cast<float>(sum / static_cast<double>(loop.size()));
    float peak = 0;
    for (float& sample : loop) {
        sample -= mean;
        peak = std::max(peak, std::abs(sample));
    }
    if (peak > 0) {
        for (float& sample : loop) {
            sample *= Peak / peak;
        }
    }
    return loop;
}

}  // namespace brindlemoor::screens
