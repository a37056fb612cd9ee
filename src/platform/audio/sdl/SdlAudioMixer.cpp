#include "platform/audio/sdl/SdlAudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brindlemoor::audio {
namespace {

// The first channel of a group; the groups lie one after the other.
int FirstChannel(int group) {
    return (group - SdlAudioMixer::UiGroup) * SdlAudioMixer::ChannelsPerGroup;
}

}  // namespace

SdlAudioMixer::SdlAudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("Cannot start SDL audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("Cannot open the sound device: " + error);
    }
    Mix_AllocateChannels(2 * ChannelsPerGroup);
    for (int group : {UiGroup, GameGroup}) {
        Mix_GroupChannels(FirstChannel(group), FirstChannel(group) + ChannelsPerGroup - 1, group);
    }
    for (const char* name : {VolumeUI, VolumeGame, VolumeMusic}) {
        levels[name] = 0.0f;
        Apply(name, 0.0f);
    }
}

SdlAudioMixer::~SdlAudioMixer() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioMixer::SetFloat(const std::string& name, float decibels) {
    auto found = levels.find(name);
    if (found == levels.end()) {
        return false;
    }
    found->second = decibels;
    Apply(name, decibels);
    return true;
}

std::optional<float> SdlAudioMixer::GetFloat(const std::string& name) const {
    auto found = levels.find(name);
    if (found == levels.end()) {
        return std::nullopt;
    }
    return found->second;
}

int SdlAudioMixer::MixVolume(float decibels) {
    if (std::isnan(decibels)) {
        return 0;
    }
    double gain = std::pow(10.0, static_cast<double>(decibels) / 20.0);
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

void SdlAudioMixer::Apply(const std::string& name, float decibels) {
    int volume = MixVolume(decibels);
    if (name == VolumeMusic) {
        Mix_VolumeMusic(volume);
        return;
    }
    int group = name == VolumeUI ? UiGroup : GameGroup;
    for (int channel = FirstChannel(group); channel < FirstChannel(group) + ChannelsPerGroup; ++channel) {
        Mix_Volume(channel, volume);
    }
}

}  // namespace brindlemoor::audio
