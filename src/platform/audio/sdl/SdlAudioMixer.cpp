/*
 * Keeps each level in decibels and passes it to the sound device as an SDL volume. Reads come from
 * the kept decibels, so neither rounding nor clamping shows in GetFloat.
 */
#include "platform/audio/sdl/SdlAudioMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace brindlemoor::audio {

SdlAudioMixer::SdlAudioMixer(std::shared_ptr<SdlSoundDevice> soundDevice) : device(std::move(soundDevice)) {}

bool SdlAudioMixer::SetFloat(const std::string& name, float decibels) {
    auto found = levels.find(name);
    if (found == levels.end()) {
        return false;
    }
    found->second = decibels;
    device->SetVolume(name, MixVolume(decibels));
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
    // NaN would pass through the clamp, and lround has no defined result for it.
    if (std::isnan(decibels)) {
        return 0;
    }
    double gain = std::pow(10.0, static_cast<double>(decibels) / 20.0);
    // -6 dB gives a gain of about 0.501, so 64 of 128; +6 dB is clamped to 128.
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace brindlemoor::audio
