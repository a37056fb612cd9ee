#pragma once

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::level {

class LevelManager;

// Keeps the board of the saved level in the player's record (`levelInProgress`: the bottles added
// and the pours, with the fingerprint of the level's start), so that a game quit mid-level comes
// back to the board as it was, undo included. Every pour, undo and added bottle asks for the usual
// delayed save (pause and quit write it at once); a completed level clears it. At the load, a kept
// board is handed to the level controller for the next start of its level. Only the level the
// record names is kept: a board of another kind of level leaves the record alone.
class BoardKeeper : public kit::BaseScenelet, public di::Injectable {
public:
    void SetLevelManager(LevelManager& manager) { levelManager = engine::HandleOf(manager); }

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    void Keep();
    void Clear();

    engine::Handle<LevelManager> levelManager;
    data::UserData* userData = nullptr;
};

}  // namespace brindlemoor::level
