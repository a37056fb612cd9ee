#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::audio {
class SamplePlayer;
}

namespace brindlemoor::screens {

// Plays the music loop (MusicLoop) through "volumeMusic" for as long as the game runs. It
// synthesizes it on a worker thread once the launch is over (StartDelay_ms of host time after its
// scene starts: the launch's end and the first level's build keep the cores meanwhile), and the
// music starts as soon as it is made.
class BackgroundMusic : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr double StartDelay_ms = 1500;

    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    tasks::Task<> MakeAndPlay();

    audio::SamplePlayer* player = nullptr;
};

}  // namespace brindlemoor::screens
