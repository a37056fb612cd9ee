#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/audio/sdl/SdlSoundDevice.h"

namespace brindlemoor::audio {

// Plays the game's sounds and music on the sound device, in the groups of its mixer. What it
// started stops when it goes.
class SdlSamplePlayer : public SamplePlayer {
public:
    explicit SdlSamplePlayer(std::shared_ptr<SdlSoundDevice> device);
    ~SdlSamplePlayer() override;
    SdlSamplePlayer(const SdlSamplePlayer&) = delete;
    SdlSamplePlayer& operator=(const SdlSamplePlayer&) = delete;

    int Add(std::string_view group, std::vector<float> samples) override;
    void Play(int id) override;
    void PlayMusic(std::vector<float> samples) override;

private:
    std::shared_ptr<SdlSoundDevice> device;
};

// The player on the device of `mixer` when it is the SDL mixer (OpenAudioMixer), else a silent one.
std::unique_ptr<SamplePlayer> OpenSamplePlayer(AudioMixer& mixer);

}  // namespace brindlemoor::audio
