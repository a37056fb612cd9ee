#pragma once

#include <string>

#include "platform/audio/AudioMixer.h"

namespace brindlemoor::data {

// A volume from 0 to 1 written to one decibel parameter of the mixer. `min` and `max` are kept
// for the scene; the conversion does not use them.
class AudioMixerVariable {
public:
    AudioMixerVariable(audio::AudioMixer& audioMixer, std::string variableName, float min, float max);
    virtual ~AudioMixerVariable() = default;

    // Sets the parameter to ToDecibels(value); a parameter the mixer lacks is an error line.
    virtual void SetValue(float value);

    const std::string& VariableName() const { return variableName; }
    float Min() const { return min; }
    float Max() const { return max; }

    // 20 × log10 of the volume clamped to 0.001..1: 1 is 0 dB, and 0 (or below 0.001) the -60 dB floor.
    static float ToDecibels(float volume);

protected:
    audio::AudioMixer& audioMixer;
    std::string variableName;
    float min;
    float max;
};

}  // namespace brindlemoor::data
