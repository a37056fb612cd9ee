#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::audio {
class SamplePlayer;
}

namespace brindlemoor::screens {

// Plays the music loop (MusicLoop) through "volumeMusic" for as long as the game runs. It
// synthesizes it on a worker thread when its scene starts, after the launch, and the music starts
// as soon as it is made.
class BackgroundMusic : public kit::BaseScenelet, public di::Injectable {
public:
    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    tasks::Task<> MakeAndPlay();

    audio::SamplePlayer* player = nullptr;
};

}  // namespace brindlemoor::screens
