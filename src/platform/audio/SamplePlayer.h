#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace brindlemoor::audio {

// Plays the sounds that the game makes itself: short sounds, each through a group of the mix
// ("volumeUI" or "volumeGame", whose level then applies to it), and one looping music track through
// "volumeMusic". Sounds are mono samples from -1 to 1 at SampleRate. Main thread only.
class SamplePlayer {
public:
    static constexpr int SampleRate = 44100;

    virtual ~SamplePlayer() = default;
    // Adds a sound to `group`, VolumeUI or VolumeGame, and returns its id; throws
    // std::invalid_argument for another group.
    virtual int Add(std::string_view group, std::vector<float> samples) = 0;
    // Adds a sound to `group` whose samples `make` synthesizes, and returns its id at once. This
    // player makes them at once; a player on a sound device makes them on the shared thread pool,
    // so the main thread goes on meanwhile (a sound played before its samples are made waits for
    // them). `make` must touch only data of its own.
    virtual int AddSynthesized(std::string_view group, std::function<std::vector<float>()> make);
    // Plays the sound on a free channel of its group (else on its oldest); an unknown id plays nothing.
    virtual void Play(int id) = 0;
    // Loops `samples` as the music, from the last sample straight on to the first, in place of the
    // music playing.
    virtual void PlayMusic(std::vector<float> samples) = 0;
};

// Throws std::invalid_argument unless `group` is VolumeUI or VolumeGame.
void RequireSoundGroup(std::string_view group);

// A player without a sound device: it takes the sounds and plays nothing. Synthesized sounds are
// still made on the shared thread pool, as a sound device's would be, and dropped.
class SilentSamplePlayer : public SamplePlayer {
public:
    int Add(std::string_view group, std::vector<float> samples) override;
    int AddSynthesized(std::string_view group, std::function<std::vector<float>()> make) override;
    void Play(int) override {}
    void PlayMusic(std::vector<float>) override {}

private:
    int count = 0;
};

// A player for tests: it keeps the sounds and the music and records what was played, in order.
class RecordingSamplePlayer : public SamplePlayer {
public:
    struct Played {
        std::string group;
        int id = -1;
        bool operator==(const Played&) const = default;
    };

    int Add(std::string_view group, std::vector<float> samples) override;
    void Play(int id) override;
    void PlayMusic(std::vector<float> samples) override { music = std::move(samples); }

    const std::vector<Played>& PlayedSounds() const { return played; }
    // The samples of the sound `id`, which must be known.
    const std::vector<float>& Samples(int id) const { return sounds.at(static_cast<size_t>(id)).samples; }
    // The looping music; empty while none plays.
    const std::vector<float>& Music() const { return music; }

private:
    struct Sound {
        std::string group;
        std::vector<float> samples;
    };
    std::vector<Sound> sounds;
    std::vector<Played> played;
    std::vector<float> music;
};

}  // namespace brindlemoor::audio
