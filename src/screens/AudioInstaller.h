#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Component.h"

namespace brindlemoor::screens {

// Offers the host's audio mixer (the volumes' mixer variables) to the components of its scene.
class AudioInstaller : public engine::Component, public di::Installer {
public:
    // `mixer` must outlive the scene.
    void SetAudioMixer(audio::AudioMixer& mixer) { audioMixer = &mixer; }

    // Throws std::logic_error when it was given no mixer.
    void InstallBindings(di::Container& container) override;

private:
    audio::AudioMixer* audioMixer = nullptr;
};

}  // namespace brindlemoor::screens
