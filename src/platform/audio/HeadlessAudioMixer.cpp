/*
 * Keeps decibel levels in a map whose keys are fixed at construction; setting and reading look a
 * name up and never add one.
 */
#include "platform/audio/HeadlessAudioMixer.h"

namespace brindlemoor::audio {

HeadlessAudioMixer::HeadlessAudioMixer(const std::vector<std::string>& parameters) {
    for (const std::string& name : parameters) {
        levels[name] = 0.0f;
    }
}

bool HeadlessAudioMixer::SetFloat(const std::string& name, float decibels) {
    auto found = levels.find(name);
    if (found == levels.end()) {
        return false;
    }
    // Stored as given, without clamping, so GetFloat returns the same value.
    found->second = decibels;
    return true;
}

std::optional<float> HeadlessAudioMixer::GetFloat(const std::string& name) const {
    auto found = levels.find(name);
    if (found == levels.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace brindlemoor::audio
