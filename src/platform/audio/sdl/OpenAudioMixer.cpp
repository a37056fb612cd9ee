/*
 * Makes the SDL mixer on a sound device created for it alone.
 */
#include "platform/audio/sdl/OpenAudioMixer.h"

#include "platform/audio/sdl/SdlAudioMixer.h"

namespace brindlemoor::audio {

std::unique_ptr<AudioMixer> OpenAudioMixer() {
    return std::make_unique<SdlAudioMixer>();
}

}  // namespace brindlemoor::audio
