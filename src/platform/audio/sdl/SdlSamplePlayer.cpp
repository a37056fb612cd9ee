#include "platform/audio/sdl/SdlSamplePlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <stdexcept>

#include "platform/audio/sdl/SdlAudioMixer.h"
#include "platform/log/Log.h"

namespace brindlemoor::audio {

struct SdlSamplePlayer::Sound {
    std::vector<Uint8> bytes;  // in the device's format; the chunk points into them
    Mix_Chunk* chunk = nullptr;

    ~Sound() {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
};

SdlSamplePlayer::SdlSamplePlayer() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        throw std::runtime_error("The sound device is not open");
    }
}

SdlSamplePlayer::~SdlSamplePlayer() {
    Mix_HaltGroup(SdlAudioMixer::GameGroup);
}

int SdlSamplePlayer::Add(std::vector<float> samples) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, SampleRate, format, static_cast<Uint8>(channels),
                          frequency) < 0) {
        throw std::runtime_error(std::string("Cannot convert a sound to the device's format: ") +
                                 SDL_GetError());
    }
    auto sound = std::make_unique<Sound>();
    const size_t length = samples.size() * sizeof(float);
    sound->bytes.resize(length * static_cast<size_t>(convert.len_mult));
    std::memcpy(sound->bytes.data(), samples.data(), length);
    convert.buf = sound->bytes.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) < 0) {
        throw std::runtime_error(std::string("Cannot convert a sound to the device's format: ") +
                                 SDL_GetError());
    }
    const int converted = convert.needed != 0 ? convert.len_cvt : convert.len;
    sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(converted));
    if (sound->chunk == nullptr) {
        throw std::runtime_error(std::string("Cannot load a sound: ") + Mix_GetError());
    }
    sounds.push_back(std::move(sound));
    return static_cast<int>(sounds.size()) - 1;
}

void SdlSamplePlayer::Play(int id) {
    if (id < 0 || static_cast<size_t>(id) >= sounds.size()) {
        return;
    }
    int channel = Mix_GroupAvailable(SdlAudioMixer::GameGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(SdlAudioMixer::GameGroup);
    }
    if (channel >= 0) {
        Mix_PlayChannel(channel, sounds[static_cast<size_t>(id)]->chunk, 0);
    }
}

std::unique_ptr<SamplePlayer> OpenSamplePlayer() {
    try {
        return std::make_unique<SdlSamplePlayer>();
    } catch (const std::runtime_error& error) {
        log::Info(std::string("Game sounds are silent: ") + error.what());
        return std::make_unique<SilentSamplePlayer>();
    }
}

}  // namespace brindlemoor::audio
