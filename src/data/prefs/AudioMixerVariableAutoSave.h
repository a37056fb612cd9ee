#pragma once

#include "data/prefs/AudioMixerVariable.h"
#include "data/prefs/PlayerPrefsExFloat.h"

namespace brindlemoor::data {

// A mixer volume that is stored: under "save_" + variable name (+ device hash). Creating one applies
// the stored volume to the mixer without storing it again.
class AudioMixerVariableAutoSave : public AudioMixerVariable {
public:
    AudioMixerVariableAutoSave(audio::AudioMixer& audioMixer, std::string variableName, float defaultValue,
                               float min, float max);

    // The stored volume, or the default while none is stored.
    float SavedValue() const { return masterVolumePrefs.Value(); }

    // Applies the volume to the mixer, then stores it as given (unclamped).
    void SetValue(float value) override;

    const PlayerPrefsExFloat& MasterVolumePrefs() const { return masterVolumePrefs; }

private:
    PlayerPrefsExFloat masterVolumePrefs;
};

}  // namespace brindlemoor::data
