#pragma once

#include <memory>

#include "platform/audio/AudioMixer.h"

namespace brindlemoor::audio {

// The mixer on the sound device; a headless mixer (logged) when the machine has no sound device,
// so the game still runs and keeps its volumes.
std::unique_ptr<AudioMixer> OpenAudioMixer();

}  // namespace brindlemoor::audio
