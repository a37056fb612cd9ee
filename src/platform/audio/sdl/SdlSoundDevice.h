#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace brindlemoor::audio {

// The sound device of SDL2_mixer, opened on a thread of its own: opening it takes a tenth of a
// second or more (SDL tries its drivers in turn), which the game's start does not wait for. Until
// it is open the device keeps the volumes, the sounds and the music, and applies them when it
// opens; a sound played before that is dropped. When it cannot open, the error is logged and the
// game plays on without sound. Safe from any thread.
//
// Its mix is mono 32-bit float at SamplePlayer::SampleRate, whatever the hardware (SDL converts), so
// the game's samples play as they are. Channels 0-7 are UiGroup, 8-15 GameGroup, and MusicChannel
// loops the music. SDL2_mixer has one device per process: make one at a time.
class SdlSoundDevice {
public:
    static constexpr int UiGroup = 1;
    static constexpr int GameGroup = 2;
    static constexpr int ChannelsPerGroup = 8;
    static constexpr int MusicChannel = 2 * ChannelsPerGroup;

    // Opens SDL's audio and the mixer; returns why not, or an empty text when they opened.
    using Opener = std::function<std::string()>;
    static std::string OpenSdlMixer();

    // Starts opening with `open` on the device's thread; every volume starts at MIX_MAX_VOLUME.
    explicit SdlSoundDevice(Opener open = OpenSdlMixer);
    // Waits for the opening to end, stops every sound and closes the device.
    ~SdlSoundDevice();
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    // Blocks until the opening has ended; true when the device is open.
    bool WaitUntilOpened();

    // `parameter` is VolumeUI, VolumeGame or VolumeMusic; `volume` 0 to MIX_MAX_VOLUME. False for
    // another parameter.
    bool SetVolume(std::string_view parameter, int volume);
    // As SamplePlayer: throws std::invalid_argument for a group other than VolumeUI or VolumeGame.
    int Add(std::string_view group, std::vector<float> samples);
    // Gives the sound `id`, added without samples (so never played), its samples.
    void Fill(int id, std::vector<float> samples);
    void Play(int id);
    void PlayMusic(std::vector<float> samples);
    // Stops every sound and the music and forgets them; the ids start again from 0.
    void Clear();

private:
    struct Sound;
    enum class State { Opening, Open, Failed };

    void Open(const Opener& open);
    // With the lock held and the device open.
    void ApplyVolume(const std::string& parameter, int volume);
    void StartMusic();

    std::mutex mutex;
    std::condition_variable settled;
    State state = State::Opening;
    std::map<std::string, int, std::less<>> volumes;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::unique_ptr<Sound> music;
    std::thread opener;  // last: it starts when everything above is made
};

}  // namespace brindlemoor::audio
