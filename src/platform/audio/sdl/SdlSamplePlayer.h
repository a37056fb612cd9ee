#pragma once

#include <memory>
#include <vector>

#include "platform/audio/SamplePlayer.h"

namespace brindlemoor::audio {

// Plays the game's sounds on the channels of SdlAudioMixer::GameGroup, converted once to the
// device's format. Needs the mixer's device open (an SdlAudioMixer alive).
class SdlSamplePlayer : public SamplePlayer {
public:
    SdlSamplePlayer();
    ~SdlSamplePlayer() override;
    SdlSamplePlayer(const SdlSamplePlayer&) = delete;
    SdlSamplePlayer& operator=(const SdlSamplePlayer&) = delete;

    int Add(std::vector<float> samples) override;
    void Play(int id) override;

private:
    struct Sound;
    std::vector<std::unique_ptr<Sound>> sounds;
};

// The SDL player when the sound device is open, else a silent one: the game runs without sound.
std::unique_ptr<SamplePlayer> OpenSamplePlayer();

}  // namespace brindlemoor::audio
