#pragma once

#include <array>

#include "kit/BaseScenelet.h"
#include "merge/BoardSounds.h"
#include "platform/di/Injectable.h"

namespace brindlemoor::audio {
class SamplePlayer;
}

namespace brindlemoor::merge {

class MergeManager;
class MergeUnit;

// The merge board's sounds, through the interface's group "volumeUI": it makes them at start and
// plays them on the scene events of every bottle the board places (moved to a free slot, moved
// back, newly added, merged; whatever else an event did before still runs) and when a merge
// unlocks a skin. A bottle's onSpawned stays silent: it fires before the board reports the bottle,
// and a bottle the player sees appear also fires onNewAdded or onMerged.
class MergeSounds : public kit::BaseScenelet, public di::Injectable {
public:
    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    void Wire(MergeUnit& unit);
    void Play(BoardSound sound);

    audio::SamplePlayer* player = nullptr;
    MergeManager* board = nullptr;
    std::array<int, 5> sounds{};
};

}  // namespace brindlemoor::merge
