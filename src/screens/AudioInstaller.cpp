/*
 * Makes the mixer given to SetAudioMixer available through the container, so SetAudioMixer has to
 * be called before InstallBindings.
 */
#include "screens/AudioInstaller.h"

#include <stdexcept>

#include "platform/di/Container.h"

namespace brindlemoor::screens {

void AudioInstaller::InstallBindings(di::Container& container) {
    if (audioMixer == nullptr) {
        throw std::logic_error("AudioInstaller has no audio mixer to bind");
    }
    container.BindInstance(*audioMixer);
}

}  // namespace brindlemoor::screens
