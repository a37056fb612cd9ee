/*
 * Builds one board sound as a buffer of samples. The switch picks a length of silence and adds
 * that sound's notes and sweeps to it, and one shared step after the switch finishes the buffer.
 * Nothing is kept between calls, so asking twice synthesizes twice.
 */
#include "merge/BoardSounds.h"

#include "level/SoundShapes.h"

namespace brindlemoor::merge {

std::vector<float> SynthesizeBoardSound(BoardSound sound, int sampleRate) {
    using level::AddNotes;
    using level::AddSweep;
    std::vector<float> out;
    // A new BoardSound needs its own case: without one the buffer stays empty.
    switch (sound) {
        case BoardSound::Moved:
            out = level::Silence(0.2f, sampleRate);
            AddNotes(out, {{0, 0.12f, 440, 0.35f}, {0.04f, 0.14f, 660, 0.15f}}, sampleRate);
            break;
        case BoardSound::MovedBack:
            out = level::Silence(0.18f, sampleRate);
            AddSweep(out, 620, 340, 0.3f, sampleRate);
            break;
        case BoardSound::NewAdded:
            out = level::Silence(0.45f, sampleRate);
            AddSweep(out, 300, 720, 0.2f, sampleRate);
            AddNotes(out, {{0.1f, 0.3f, 880, 0.25f}, {0.18f, 0.25f, 1320, 0.12f}}, sampleRate);
            break;
        case BoardSound::Merged:
            out = level::Silence(0.7f, sampleRate);
            AddNotes(out,
                     {{0, 0.25f, 659, 0.3f},
                      {0.09f, 0.5f, 988, 0.3f},
                      {0.09f, 0.5f, 1976, 0.08f},
                      {0.2f, 0.45f, 1319, 0.15f}},
                     sampleRate);
            break;
        case BoardSound::Unlocked:
            // The first two numbers of each row add up to less than this length: the largest sum
            // is 0.3 + 0.9 = 1.2, against 1.3.
            out = level::Silence(1.3f, sampleRate);
            AddNotes(out,
                     {{0, 0.3f, 523, 0.28f},
                      {0.1f, 0.3f, 659, 0.28f},
                      {0.2f, 0.3f, 784, 0.28f},
                      {0.3f, 0.9f, 1047, 0.32f},
                      {0.3f, 0.9f, 1319, 0.16f},
                      {0.42f, 0.7f, 2093, 0.06f}},
                     sampleRate);
            break;
    }
    // Comes last because it has to see the finished sum, not a single note.
    level::KeepClearOfClipping(out);
    return out;
}

}  // namespace brindlemoor::merge
