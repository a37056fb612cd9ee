#include "platform/audio/sdl/OpenAudioMixer.h"

#include <stdexcept>

#include "platform/audio/HeadlessAudioMixer.h"
#include "platform/audio/sdl/SdlAudioMixer.h"
#include "platform/log/Log.h"

namespace brindlemoor::audio {

std::unique_ptr<AudioMixer> OpenAudioMixer() {
    try {
        return std::make_unique<SdlAudioMixer>();
    } catch (const std::runtime_error& error) {
        log::Error(std::string(error.what()) + "; playing without sound");
        return std::make_unique<HeadlessAudioMixer>();
    }
}

}  // namespace brindlemoor::audio
