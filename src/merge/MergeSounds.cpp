/*
 * Makes one synthesized sample per BoardSound and plays it when a bottle's event or a skin unlock
 * fires. Awake fills the sample table before it wires bottles, and needs the player and board from
 * Inject.
 */
#include "merge/MergeSounds.h"

#include "merge/MergeManager.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/di/Container.h"

namespace brindlemoor::merge {

void MergeSounds::Inject(di::Resolver& resolver) {
    player = &resolver.Resolve<audio::SamplePlayer>();
    board = &resolver.Resolve<MergeManager>();
}

void MergeSounds::Awake() {
    for (BoardSound sound : {BoardSound::Moved, BoardSound::MovedBack, BoardSound::NewAdded,
                             BoardSound::Merged, BoardSound::Unlocked}) {
        // The enum value is the index into the table, so a new sound needs a larger array and a
        // place in this list.
        sounds[static_cast<size_t>(sound)] = player->AddSynthesized(audio::VolumeUI, [sound] {
            return SynthesizeBoardSound(sound, audio::SamplePlayer::SampleRate);
        });
    }
    for (MergeUnit* unit : board->MergeUnits()) {
        Wire(*unit);  // placed before these sounds were there
    }
    // Bottles spawned from now on are wired here, those already standing by the loop above, so
    // each is wired once and no sound doubles.
    Subscribe(board->OnMergeUnitSpawned(), [this](MergeUnit* const& unit) { Wire(*unit); });
    Subscribe(board->OnNewBottleSkinUnlocked(), [this](const int&) { Play(BoardSound::Unlocked); });
}

void MergeSounds::Wire(MergeUnit& unit) {
    const auto withSound = [this](SceneEvent& event, BoardSound sound) {
        Subscribe(event.AsObservable(), [this, sound](const rx::Unit&) { Play(sound); });
    };
    withSound(unit.onMovedToNewPosition, BoardSound::Moved);
    withSound(unit.onMovedBack, BoardSound::MovedBack);
    withSound(unit.onNewAdded, BoardSound::NewAdded);
    withSound(unit.onMerged, BoardSound::Merged);
}

void MergeSounds::Play(BoardSound sound) {
    player->Play(sounds[static_cast<size_t>(sound)]);
}

}  // namespace brindlemoor::merge
