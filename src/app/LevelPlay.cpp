#include "app/LevelPlay.h"

#include "data/UserData.h"
#include "platform/di/Container.h"
#include "platform/tasks/Tasks.h"
#include "platform/views/Signals.h"

namespace brindlemoor::app {
namespace {

constexpr const char* LevelTitleTerm = "Game/level";

}  // namespace

void LevelPlay::SetButtons(level::InLevelButtons buttons) {
    btnRestart = engine::HandleOf(buttons.restart);
    btnUndo = engine::HandleOf(buttons.undo);
    btnHint = engine::HandleOf(buttons.hint);
    btnSkip = engine::HandleOf(buttons.skip);
    btnExtraBottle = engine::HandleOf(buttons.extraBottle);
}

void LevelPlay::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    userData = &resolver.Resolve<data::UserData>();
    signals = &resolver.Resolve<views::Signals>();
}

void LevelPlay::Start() {
    Subscribe(levelManager->OnLevelCompleted(), [this](const int&) { OnLevelCompleted(); });
    Subscribe(levelManager->OnLevelStarted(), [this](const int& index) {
        if (kit::LocalizedText* label = levelLabel.Get()) {
            label->SetTerm(LevelTitleTerm, {std::to_string(index + 1)});
        }
    });
    if (ui::Button* button = btnRestart.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Run(levelManager->Restart()); });
    }
    if (ui::Button* button = btnUndo.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Run(levelManager->StepBack()); });
    }
    if (ui::Button* button = btnHint.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Run(levelManager->ShowHint()); });
    }
    if (ui::Button* button = btnSkip.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Run(Skip()); });
    }
    if (ui::Button* button = btnExtraBottle.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Run(levelManager->AddEmptyBottle()); });
    }
    // The game view shows the saved level: at first, and after a completed level (Next); after a way
    // back it shows the board as it was.
    Subscribe(signals->ViewSignals(), [this](const views::ViewSignal& signal) {
        if (signal.category != "Screen" || signal.name != "Game") {
            return;
        }
        if (!views::IsShowing(signal.command)) {
            levelManager->Hide();
        } else if (!levelStarted || levelManager->IsCompleting()) {
            levelStarted = true;
            Run(StartSavedLevel());
        } else {
            levelManager->Show(false);
        }
    });
}

tasks::Task<> LevelPlay::StartSavedLevel() {
    co_await tasks::WaitUntil([this] { return userData->Loaded(); });
    // Built at full size, so the bottles take their places, then grown in from nothing.
    levelManager->Transform().SetLocalScale({1, 1, 1});
    const bool built = co_await levelManager->StartLevel(userData->Data()->gameplay->levelIndex);
    if (built) {
        levelManager->Show(true);
    }
}

tasks::Task<> LevelPlay::Skip() {
    if (skipping || levelManager->IsLoading()) {
        co_return;
    }
    skipping = true;
    // The automatic play announces nothing itself: the level counts as completed once it has run.
    co_await levelManager->PlayAutoCompletion();
    skipping = false;
    if (levelManager->IsLevelCompleted()) {
        co_await levelManager->LevelCompleted(0);
    }
}

void LevelPlay::OnLevelCompleted() {
    ++completedLevels;  // the completed screen advances the level
}

}  // namespace brindlemoor::app
