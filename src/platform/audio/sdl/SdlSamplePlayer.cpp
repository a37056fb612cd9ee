#include "platform/audio/sdl/SdlSamplePlayer.h"

#include "platform/audio/sdl/SdlAudioMixer.h"

namespace brindlemoor::audio {

SdlSamplePlayer::SdlSamplePlayer(std::shared_ptr<SdlSoundDevice> soundDevice)
    : device(std::move(soundDevice)) {}

SdlSamplePlayer::~SdlSamplePlayer() {
    device->Clear();
}

int SdlSamplePlayer::Add(std::string_view group, std::vector<float> samples) {
    return device->Add(group, std::move(samples));
}

void SdlSamplePlayer::Play(int id) {
    device->Play(id);
}

void SdlSamplePlayer::PlayMusic(std::vector<float> samples) {
    device->PlayMusic(std::move(samples));
}

std::unique_ptr<SamplePlayer> OpenSamplePlayer(AudioMixer& mixer) {
    if (auto* sdl = dynamic_cast<SdlAudioMixer*>(&mixer)) {
        return std::make_unique<SdlSamplePlayer>(sdl->Device());
    }
    return std::make_unique<SilentSamplePlayer>();
}

}  // namespace brindlemoor::audio
