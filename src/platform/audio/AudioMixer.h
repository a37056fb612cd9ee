#pragma once

#include <optional>
#include <string>

namespace brindlemoor::audio {

// The names of the mixer parameters the game's sounds are routed through (decibels, 0 = full).
inline constexpr const char* VolumeUI = "volumeUI";
inline constexpr const char* VolumeGame = "volumeGame";
inline constexpr const char* VolumeMusic = "volumeMusic";

// The audio mix: a set of exposed parameters, each a level in decibels. Main thread only.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // False (and nothing changes) when the mixer exposes no parameter of that name.
    virtual bool SetFloat(const std::string& name, float decibels) = 0;
    // The parameter's level; none when there is no such parameter.
    virtual std::optional<float> GetFloat(const std::string& name) const = 0;
};

}  // namespace brindlemoor::audio
