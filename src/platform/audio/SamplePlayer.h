#pragma once

#include <cstddef>
#include <vector>

namespace brindlemoor::audio {

// Plays short sounds that the game makes itself, through the "volumeGame" group of the mix. A
// sound is added once, as mono samples from -1 to 1 at SampleRate(), and played by its id.
class SamplePlayer {
public:
    static constexpr int SampleRate = 44100;

    virtual ~SamplePlayer() = default;
    virtual int Add(std::vector<float> samples) = 0;
    // Plays the sound on a free channel of the group; an unknown id plays nothing.
    virtual void Play(int id) = 0;
};

// A player without a sound device: it keeps the sounds and remembers what was played.
class SilentSamplePlayer : public SamplePlayer {
public:
    int Add(std::vector<float> samples) override;
    void Play(int id) override;

    const std::vector<int>& Played() const { return played; }

private:
    std::vector<std::vector<float>> sounds;
    std::vector<int> played;
};

}  // namespace brindlemoor::audio
