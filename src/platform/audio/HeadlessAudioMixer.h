#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace brindlemoor::audio {

// A mixer without a sound device: it keeps the levels only. Used by tests and where no device opens.
class HeadlessAudioMixer : public AudioMixer {
public:
    // Every parameter starts at 0 dB.
    explicit HeadlessAudioMixer(const std::vector<std::string>& parameters = {VolumeUI, VolumeGame,
                                                                              VolumeMusic});

    bool SetFloat(const std::string& name, float decibels) override;
    std::optional<float> GetFloat(const std::string& name) const override;

private:
    std::map<std::string, float> levels;
};

}  // namespace brindlemoor::audio
