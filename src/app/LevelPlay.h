#pragma once

#include "kit/BaseScenelet.h"
#include "level/LevelManager.h"
#include "platform/di/Injectable.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// What the level scene does around the game screen until the main and completion screens exist:
// it shows the view "Screen"/"Game" at the start (the game screen then starts the saved level),
// and when a level is completed it advances the saved level number and starts the next level. An
// automatic play that played a board to its solved end announces it.
class LevelPlay : public kit::BaseScenelet, public di::Injectable {
public:
    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    void OnLevelCompleted();

    level::LevelManager* levelManager = nullptr;
    data::UserData* userData = nullptr;
    views::Signals* signals = nullptr;
};

}  // namespace brindlemoor::app
