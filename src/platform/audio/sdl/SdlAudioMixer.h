#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace brindlemoor::audio {

// The mix on the sound device through SDL2_mixer. "volumeUI" and "volumeGame" set the volume of
// the channels of their group (UiGroup, GameGroup: play a sound on Mix_GroupAvailable(group)),
// "volumeMusic" the music's volume. SDL2_mixer has one device per process: make one at a time.
class SdlAudioMixer : public AudioMixer {
public:
    static constexpr int UiGroup = 1;
    static constexpr int GameGroup = 2;
    static constexpr int ChannelsPerGroup = 8;

    // Opens the sound device with every parameter at 0 dB; throws std::runtime_error when it cannot.
    SdlAudioMixer();
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    bool SetFloat(const std::string& name, float decibels) override;
    std::optional<float> GetFloat(const std::string& name) const override;

    // A level in decibels as SDL2_mixer's volume: 10^(dB/20) of MIX_MAX_VOLUME, rounded, within 0..128.
    static int MixVolume(float decibels);

private:
    void Apply(const std::string& name, float decibels);

    std::map<std::string, float> levels;
};

}  // namespace brindlemoor::audio
