#pragma once

#include <memory>

#include "platform/audio/AudioMixer.h"

namespace brindlemoor::audio {

// The mixer on the sound device, which opens on a thread of its own meanwhile. When the machine has
// no sound device the error is logged and the mixer keeps its volumes only, so the game still runs.
std::unique_ptr<AudioMixer> OpenAudioMixer();

}  // namespace brindlemoor::audio
