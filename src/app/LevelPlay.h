#pragma once

#include "kit/BaseScenelet.h"
#include "kit/ui/LocalizedText.h"
#include "level/LevelButtons.h"
#include "level/LevelManager.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// Plays the saved level until the game screen takes over: starts the player's level (once the save
// is loaded) when the view "Screen"/"Game" shows first and after a completed level, hides the board
// while the view is hidden and shows it again as it was when the view shows again, and
// wires the clicks of the five in-level buttons straight to the level controller (whether they can
// be used is LevelButtons' business).
class LevelPlay : public kit::BaseScenelet, public di::Injectable {
public:
    void SetButtons(level::InLevelButtons buttons);
    // Shows the term "Game/level" ("Level {0}") with the number of the level on the board.
    void SetLevelLabel(kit::LocalizedText& label) { levelLabel = engine::HandleOf(label); }

    // Levels completed since the game started.
    int CompletedLevels() const { return completedLevels; }

    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    tasks::Task<> StartSavedLevel();
    tasks::Task<> Skip();
    void OnLevelCompleted();

    level::LevelManager* levelManager = nullptr;
    data::UserData* userData = nullptr;
    views::Signals* signals = nullptr;
    engine::Handle<ui::Button> btnRestart;
    engine::Handle<ui::Button> btnUndo;
    engine::Handle<ui::Button> btnHint;
    engine::Handle<ui::Button> btnSkip;
    engine::Handle<ui::Button> btnExtraBottle;
    engine::Handle<kit::LocalizedText> levelLabel;
    int completedLevels = 0;
    bool levelStarted = false;  // a show of the game view after a way back goes on with the board as it is
    bool skipping = false;
};

}  // namespace brindlemoor::app
