/*
 * Puts the game's sounds on the shared device, and lets the thread pool synthesize samples while
 * the main thread goes on. A synthesized sound gets its id first and its samples at its first
 * Play.
 */
#include "platform/audio/sdl/SdlSamplePlayer.h"

#include "platform/audio/sdl/SdlAudioMixer.h"
#include "platform/core/ThreadPool.h"

namespace brindlemoor::audio {

SdlSamplePlayer::SdlSamplePlayer(std::shared_ptr<SdlSoundDevice> soundDevice)
    : device(std::move(soundDevice)) {}

SdlSamplePlayer::~SdlSamplePlayer() {
    // The mixer may keep the device alive, so the sounds must be removed here.
    device->Clear();
}

int SdlSamplePlayer::Add(std::string_view group, std::vector<float> samples) {
    return device->Add(group, std::move(samples));
}

int SdlSamplePlayer::AddSynthesized(std::string_view group, std::function<std::vector<float>()> make) {
    // An empty sound reserves the id; a wrong group throws here, before anything is posted.
    const int id = device->Add(group, {});
    // A packaged_task can only be moved; sharing it keeps the lambda copyable.
    auto task = std::make_shared<std::packaged_task<std::vector<float>()>>(std::move(make));
    making.emplace(id, task->get_future());
    core::ThreadPool::Shared().Post([task] { (*task)(); });
    return id;
}

void SdlSamplePlayer::Play(int id) {
    if (auto found = making.find(id); found != making.end()) {
        std::future<std::vector<float>> samples = std::move(found->second);
        // Erased before get(), which waits for the samples and rethrows what `make` threw; a later
        // Play then finds no spent future.
        making.erase(found);
        device->Fill(id, samples.get());
    }
    device->Play(id);
}

void SdlSamplePlayer::PlayMusic(std::vector<float> samples) {
    device->PlayMusic(std::move(samples));
}

std::unique_ptr<SamplePlayer> OpenSamplePlayer(AudioMixer& mixer) {
    if (auto* sdl = dynamic_cast<SdlAudioMixer*>(&mixer)) {
        return std::make_unique<SdlSamplePlayer>(sdl->Device());
    }
    return std::make_unique<SilentSamplePlayer>();
}

}  // namespace brindlemoor::audio
