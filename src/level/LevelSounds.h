#pragma once

#include <array>

#include "kit/BaseScenelet.h"
#include "level/GameSounds.h"
#include "platform/di/Injectable.h"

namespace brindlemoor::audio {
class SamplePlayer;
}

namespace brindlemoor::level {

class GlassUnit;
class LevelManager;

// The sounds of the board: it makes them at start and plays them on the scene events of the
// bottles (lift, a refused pour, a bottle completed) and the level controller's streams (a pour,
// by its layers; an undo; a hint; the level completed).
class LevelSounds : public kit::BaseScenelet, public di::Injectable {
public:
    void Inject(di::Resolver& resolver) override;
    void Awake() override;
    // Wires the bottles that joined the board since the last frame.
    void Update() override;

private:
    void Wire(GlassUnit& glass);
    void Play(GameSound sound, int layers = 1);

    audio::SamplePlayer* player = nullptr;
    LevelManager* levelManager = nullptr;
    std::array<int, 7> sounds{};
    std::array<int, 4> pours{};  // by layers, 1 to 4
};

}  // namespace brindlemoor::level
