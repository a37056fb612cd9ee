/*
 * Checks group names and hands out sound ids for players that need no sound device. The silent and
 * the recording player number their sounds from 0, and a refused group throws before an id is used
 * up.
 */
#include "platform/audio/SamplePlayer.h"

#include <stdexcept>

#include "platform/core/ThreadPool.h"

namespace brindlemoor::audio {

void RequireSoundGroup(std::string_view group) {
    if (group != VolumeUI && group != VolumeGame) {
        throw std::invalid_argument("A sound plays through \"volumeUI\" or \"volumeGame\", not \"" +
                                    std::string(group) + "\"");
    }
}

int SamplePlayer::AddSynthesized(std::string_view group, std::function<std::vector<float>()> make) {
    RequireSoundGroup(group);
    // The group has passed by now, so a wrong one throws before `make` does any work.
    return Add(group, make());
}

int SilentSamplePlayer::AddSynthesized(std::string_view group, std::function<std::vector<float>()> make) {
    RequireSoundGroup(group);
    // The task holds only `make`, not the player, so it may still run after the player is gone.
    core::ThreadPool::Shared().Post([make = std::move(make)] {
        try {
            make();
        } catch (...) {
            // dropped with the samples: nothing plays them
        }
    });
    return count++;
}

int SilentSamplePlayer::Add(std::string_view group, std::vector<float>) {
    RequireSoundGroup(group);
    return count++;
}

int RecordingSamplePlayer::Add(std::string_view group, std::vector<float> samples) {
    RequireSoundGroup(group);
    sounds.push_back({std::string(group), std::move(samples)});
    // The index of the sound just added: the third sound gets 2.
    return static_cast<int>(sounds.size()) - 1;
}

void RecordingSamplePlayer::Play(int id) {
    if (id >= 0 && static_cast<size_t>(id) < sounds.size()) {
        played.push_back({sounds[static_cast<size_t>(id)].group, id});
    }
}

}  // namespace brindlemoor::audio
