/*
 * Builds each interface sound as a buffer of samples. Every case first sizes the buffer with
 * Silence, because the sweep, rush and note helpers add into what is already there, and
 * KeepClearOfClipping runs last, over the finished mix. A value outside the enum matches no case
 * and leaves the buffer empty.
 */
#include "screens/InterfaceSounds.h"

#include "level/SoundShapes.h"

namespace brindlemoor::screens {

std::vector<float> SynthesizeInterfaceSound(InterfaceSound sound, int sampleRate) {
    using level::AddNotes;
    using level::AddSweep;
    std::vector<float> out;
    switch (sound) {
        case InterfaceSound::Click:
            out = level::Silence(0.07f, sampleRate);
            AddNotes(out, {{0, 0.05f, 1760, 0.22f}, {0, 0.03f, 880, 0.15f}}, sampleRate);
            break;
        case InterfaceSound::PopupOpen:
            out = level::Silence(0.22f, sampleRate);
            // Opening and closing mirror each other: this sweep goes up, from 480 to 900, and the
            // closing one down, from 820 to 430.
            AddSweep(out, 480, 900, 0.22f, sampleRate);
            AddNotes(out, {{0.08f, 0.14f, 1175, 0.14f}}, sampleRate);
            break;
        case InterfaceSound::PopupClose:
            out = level::Silence(0.18f, sampleRate);
            AddSweep(out, 820, 430, 0.22f, sampleRate);
            break;
        case InterfaceSound::Coins:
            out = level::Silence(0.5f, sampleRate);
            AddNotes(out, {{0, 0.25f, 1568, 0.22f}, {0.07f, 0.35f, 2093, 0.22f}, {0.14f, 0.3f, 2637, 0.1f}},
                     sampleRate);
            break;
        case InterfaceSound::CardFlip:
            out = level::Silence(0.3f, sampleRate);
            level::AddRush(out, 0.12f, 0.5f, 0x9E3779B9u);
            AddNotes(out, {{0.22f, 0.06f, 1400, 0.12f}}, sampleRate);
            break;
    }
    level::KeepClearOfClipping(out);
    return out;
}

}  // namespace brindlemoor::screens
