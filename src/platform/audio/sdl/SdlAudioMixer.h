#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/sdl/SdlSoundDevice.h"

namespace brindlemoor::audio {

// The mix on the sound device through SDL2_mixer. "volumeUI" and "volumeGame" set the volume of
// the channels of their group, "volumeMusic" that of the music's channel. The device opens on its
// own thread (see SdlSoundDevice); levels set meanwhile apply as soon as it is open, and without a
// device the mixer still keeps them.
class SdlAudioMixer : public AudioMixer {
public:
    // Every parameter at 0 dB.
    explicit SdlAudioMixer(std::shared_ptr<SdlSoundDevice> device = std::make_shared<SdlSoundDevice>());

    bool SetFloat(const std::string& name, float decibels) override;
    std::optional<float> GetFloat(const std::string& name) const override;

    // The device the game's sounds play on, shared with their player.
    const std::shared_ptr<SdlSoundDevice>& Device() const { return device; }

    // A level in decibels as SDL2_mixer's volume: 10^(dB/20) of MIX_MAX_VOLUME, rounded, within 0..128.
    static int MixVolume(float decibels);

private:
    std::shared_ptr<SdlSoundDevice> device;
    std::map<std::string, float> levels{{VolumeUI, 0.0f}, {VolumeGame, 0.0f}, {VolumeMusic, 0.0f}};
};

}  // namespace brindlemoor::audio
