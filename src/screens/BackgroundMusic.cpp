/*
 * Start launches one task that waits, synthesizes the samples away from the frame loop and hands
 * them to the player.
 */
#include "screens/BackgroundMusic.h"

#include "platform/audio/SamplePlayer.h"
#include "platform/di/Container.h"
#include "platform/tasks/RunOnThreadPool.h"
#include "platform/tasks/Waits.h"
#include "screens/MusicLoop.h"

namespace brindlemoor::screens {

void BackgroundMusic::Inject(di::Resolver& resolver) {
    player = &resolver.Resolve<audio::SamplePlayer>();
}

void BackgroundMusic::Start() {
    Run(MakeAndPlay());
}

tasks::Task<> BackgroundMusic::MakeAndPlay() {
    co_await tasks::DelayRealtime(StartDelay_ms);
    // Captures nothing, so the worker shares no state with this component, and it uses the
    // player's own sample rate.
    auto synthesize = [] { return SynthesizeMusicLoop(audio::SamplePlayer::SampleRate); };
    std::vector<float> music = co_await tasks::RunOnThreadPool(synthesize);
    player->PlayMusic(std::move(music));
}

}  // namespace brindlemoor::screens
