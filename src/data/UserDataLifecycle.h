#pragma once

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"

namespace brindlemoor::data {

// Ties the player's record and the stored preferences to the application's life: going to the
// background writes a pending save at once (and the preferences a failed write left behind), and
// the end of the game (this component is destroyed with the last scene) waits until it is on disk. Without
// it, finishing a level and closing the game within a second would lose the level. Put it on an object that
// lives as long as the game.
class UserDataLifecycle : public kit::BaseScenelet, public di::Injectable {
public:
    void Inject(di::Resolver& resolver) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    UserData* userData = nullptr;
};

}  // namespace brindlemoor::data
