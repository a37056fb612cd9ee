/*
 * Carries play from one level to the next. Inject must run before Start, which subscribes to
 * completions and to the end of automatic play before it shows the game screen, so that nothing
 * the screen sets off is missed. A completion stores the next level, then saves the record and
 * starts that level.
 */
#include "app/LevelPlay.h"

#include "data/UserData.h"
#include "platform/di/Container.h"
#include "platform/views/Signals.h"

namespace brindlemoor::app {

void LevelPlay::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    userData = &resolver.Resolve<data::UserData>();
    signals = &resolver.Resolve<views::Signals>();
}

void LevelPlay::Start() {
    Subscribe(levelManager->OnLevelCompleted(), [this](const int&) { OnLevelCompleted(); });
    // The automatic play announces nothing itself: the level counts as completed once it has run.
    Subscribe(levelManager->AutoPlaying().AsObservable().Skip(1), [this](const bool& running) {
        // The end of a run counts just when the board is solved and no completion or load is under
        // way, so a level is not announced twice.
        if (!running && !levelManager->IsCompleting() && !levelManager->IsLoading() &&
            levelManager->IsLevelCompleted()) {
            Run(levelManager->LevelCompleted(0));
        }
    });
    signals->Command("Screen", "Game", views::ViewCommand::Show);
}

void LevelPlay::OnLevelCompleted() {
    auto& gameplay = *userData->Data()->gameplay;
    // The player's record must be loaded by now. A last index of 4 stores 6, and it is stored
    // first because the save and the start both depend on it.
    gameplay.levelIndex = levelManager->LastLevelIndex() + 2;
    Run(userData->Save());
    Run(levelManager->StartLevel(gameplay.levelIndex));
}

}  // namespace brindlemoor::app
