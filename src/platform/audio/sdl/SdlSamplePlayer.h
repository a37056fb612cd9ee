#pragma once

#include <future>
#include <map>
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
    int AddSynthesized(std::string_view group, std::function<std::vector<float>()> make) override;
    void Play(int id) override;
    void PlayMusic(std::vector<float> samples) override;

private:
    std::shared_ptr<SdlSoundDevice> device;
    // The synthesized sounds not played yet, by id: their samples reach the device at the first play.
    std::map<int, std::future<std::vector<float>>> making;
};

// The player on the device of `mixer` when it is the SDL mixer (OpenAudioMixer), else a silent one.
std::unique_ptr<SamplePlayer> OpenSamplePlayer(AudioMixer& mixer);

}  // namespace brindlemoor::audio
