#include "platform/audio/sdl/SdlSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/SamplePlayer.h"
#include "platform/log/Log.h"

namespace brindlemoor::audio {
namespace {

// The mix's buffer, in samples: about 46 ms at the mix's rate.
constexpr int BufferSamples = 2048;

int FirstChannel(int group) {
    return (group - SdlSoundDevice::UiGroup) * SdlSoundDevice::ChannelsPerGroup;
}

}  // namespace

// The samples in the mix's own format, and the chunk that points into them; the chunk never owns them.
struct SdlSoundDevice::Sound {
    int group = 0;
    std::vector<float> samples;
    Mix_Chunk chunk{};

    Sound(int soundGroup, std::vector<float> sound) : group(soundGroup), samples(std::move(sound)) {
        chunk.allocated = 0;
        chunk.abuf = reinterpret_cast<Uint8*>(samples.data());
        chunk.alen = static_cast<Uint32>(samples.size() * sizeof(float));
        chunk.volume = MIX_MAX_VOLUME;
    }
};

std::string SdlSoundDevice::OpenSdlMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::string("Cannot start SDL audio: ") + SDL_GetError();
    }
    // No changes allowed: SDL converts to what the hardware takes, and the samples need no conversion.
    if (Mix_OpenAudioDevice(SamplePlayer::SampleRate, AUDIO_F32SYS, 1, BufferSamples, nullptr, 0) != 0) {
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return "Cannot open the sound device: " + error;
    }
    return {};
}

SdlSoundDevice::SdlSoundDevice(Opener open)
    : volumes{{VolumeUI, MIX_MAX_VOLUME}, {VolumeGame, MIX_MAX_VOLUME}, {VolumeMusic, MIX_MAX_VOLUME}} {
#ifdef __EMSCRIPTEN__
    // A browser's sound belongs to the page's own thread, and opens there at once.
    Open(open);
#else
    opener = std::thread([this, open = std::move(open)] {
        Open(open);
        SDL_TLSCleanup();  // SDL frees its per-thread data (its error text) on its own threads only
    });
#endif
}

SdlSoundDevice::~SdlSoundDevice() {
    if (opener.joinable()) {
        opener.join();
    }
    if (state == State::Open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlSoundDevice::Open(const Opener& open) {
    const std::string error = open();
    if (!error.empty()) {
        // A machine without a sound device plays on in silence: told, but not an error of the game.
        log::Info(error + "; playing without sound");  // before the state says so, for whoever waits
    }
    {
        std::lock_guard lock(mutex);
        if (error.empty()) {
            Mix_AllocateChannels(MusicChannel + 1);
            for (int group : {UiGroup, GameGroup}) {
                Mix_GroupChannels(FirstChannel(group), FirstChannel(group) + ChannelsPerGroup - 1, group);
            }
            for (const auto& [parameter, volume] : volumes) {
                ApplyVolume(parameter, volume);
            }
            StartMusic();
        }
        state = error.empty() ? State::Open : State::Failed;
    }
    settled.notify_all();
}

bool SdlSoundDevice::WaitUntilOpened() {
    std::unique_lock lock(mutex);
    settled.wait(lock, [this] { return state != State::Opening; });
    return state == State::Open;
}

bool SdlSoundDevice::SetVolume(std::string_view parameter, int volume) {
    std::lock_guard lock(mutex);
    auto found = volumes.find(parameter);
    if (found == volumes.end()) {
        return false;
    }
    found->second = volume;
    if (state == State::Open) {
        ApplyVolume(found->first, volume);
    }
    return true;
}

void SdlSoundDevice::ApplyVolume(const std::string& parameter, int volume) {
    if (parameter == VolumeMusic) {
        Mix_Volume(MusicChannel, volume);
        return;
    }
    const int first = FirstChannel(parameter == VolumeUI ? UiGroup : GameGroup);
    for (int channel = first; channel < first + ChannelsPerGroup; ++channel) {
        Mix_Volume(channel, volume);
    }
}

int SdlSoundDevice::Add(std::string_view group, std::vector<float> samples) {
    RequireSoundGroup(group);
    auto sound = std::make_unique<Sound>(group == VolumeUI ? UiGroup : GameGroup, std::move(samples));
    std::lock_guard lock(mutex);
    sounds.push_back(std::move(sound));
    return static_cast<int>(sounds.size()) - 1;
}

void SdlSoundDevice::Fill(int id, std::vector<float> samples) {
    std::lock_guard lock(mutex);
    if (id >= 0 && static_cast<size_t>(id) < sounds.size() &&
        sounds[static_cast<size_t>(id)]->samples.empty()) {
        // A new sound in its place: the old one's chunk, empty, was never given to a channel.
        const int group = sounds[static_cast<size_t>(id)]->group;
        sounds[static_cast<size_t>(id)] = std::make_unique<Sound>(group, std::move(samples));
    }
}

void SdlSoundDevice::Play(int id) {
    std::lock_guard lock(mutex);
    if (state != State::Open || id < 0 || static_cast<size_t>(id) >= sounds.size()) {
        return;
    }
    Sound& sound = *sounds[static_cast<size_t>(id)];
    if (sound.samples.empty()) {
        return;
    }
    int channel = Mix_GroupAvailable(sound.group);
    if (channel < 0) {
        channel = Mix_GroupOldest(sound.group);
    }
    if (channel >= 0) {
        Mix_PlayChannel(channel, &sound.chunk, 0);
    }
}

void SdlSoundDevice::PlayMusic(std::vector<float> samples) {
    auto track = std::make_unique<Sound>(0, std::move(samples));
    std::unique_ptr<Sound> previous;  // freed after the lock, once its channel has stopped
    std::lock_guard lock(mutex);
    if (state == State::Open) {
        Mix_HaltChannel(MusicChannel);
    }
    previous = std::move(music);
    music = std::move(track);
    if (state == State::Open) {
        StartMusic();
    }
}

void SdlSoundDevice::StartMusic() {
    if (music != nullptr && !music->samples.empty()) {
        Mix_PlayChannel(MusicChannel, &music->chunk, -1);
    }
}

void SdlSoundDevice::Clear() {
    std::vector<std::unique_ptr<Sound>> gone;
    std::unique_ptr<Sound> goneMusic;
    std::lock_guard lock(mutex);
    if (state == State::Open) {
        Mix_HaltChannel(-1);
    }
    gone.swap(sounds);
    goneMusic.swap(music);
}

}  // namespace brindlemoor::audio
