#include "data/prefs/AudioMixerVariableAutoSave.h"

namespace brindlemoor::data {

AudioMixerVariableAutoSave::AudioMixerVariableAutoSave(audio::AudioMixer& mixer, std::string name,
                                                       float defaultValue, float minValue, float maxValue)
    : AudioMixerVariable(mixer, std::move(name), minValue, maxValue),
      masterVolumePrefs("save_" + variableName, defaultValue) {
    AudioMixerVariable::SetValue(SavedValue());
}

void AudioMixerVariableAutoSave::SetValue(float value) {
    AudioMixerVariable::SetValue(value);
    masterVolumePrefs.SetValue(value);
}

}  // namespace brindlemoor::data
