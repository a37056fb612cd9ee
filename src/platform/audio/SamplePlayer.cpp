#include "platform/audio/SamplePlayer.h"

namespace brindlemoor::audio {

int SilentSamplePlayer::Add(std::vector<float> samples) {
    sounds.push_back(std::move(samples));
    return static_cast<int>(sounds.size()) - 1;
}

void SilentSamplePlayer::Play(int id) {
    if (id >= 0 && static_cast<size_t>(id) < sounds.size()) {
        played.push_back(id);
    }
}

}  // namespace brindlemoor::audio
