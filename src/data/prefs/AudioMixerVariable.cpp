#include "data/prefs/AudioMixerVariable.h"

#include <cmath>

#include "kit/DebugFormat.h"
#include "platform/log/Log.h"

namespace brindlemoor::data {

AudioMixerVariable::AudioMixerVariable(audio::AudioMixer& mixer, std::string name, float minValue,
                                       float maxValue)
    : audioMixer(mixer), variableName(std::move(name)), min(minValue), max(maxValue) {}

void AudioMixerVariable::SetValue(float value) {
    if (!audioMixer.SetFloat(variableName, ToDecibels(value))) {
        log::Error(
            kit::DebugFormat::FormatError<AudioMixerVariable>("The mixer has no parameter " + variableName));
    }
}

float AudioMixerVariable::ToDecibels(float volume) {
    constexpr float Quietest = 0.001f;
    // Written so that NaN, which fails every comparison, also lands on the floor.
    float clamped = volume >= Quietest ? std::fmin(volume, 1.0f) : Quietest;
    return 20.0f * std::log10(clamped);
}

}  // namespace brindlemoor::data
