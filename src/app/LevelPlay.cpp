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
    Subscribe(signals->ViewSignals(), [this](const views::ViewSignal& signal) {
        if (signal.category != "Screen" || signal.name != "Game") {
            return;
        }
        if (!views::IsShowing(signal.command)) {
            levelManager->Hide();
        } else if (!levelStarted) {
            levelStarted = true;
            Run(StartSavedLevel());
        } else {
            levelManager->Show(false);
        }
    });
}

tasks::Task<> LevelPlay::StartSavedLevel() {
    co_await tasks::WaitUntil([this] { return userData->Loaded(); });
    co_await levelManager->StartLevel(userData->Data()->gameplay->levelIndex);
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
    ++completedLevels;
    auto& gameplay = *userData->Data()->gameplay;
    gameplay.levelIndex = levelManager->LastLevelIndex() + 2;
    Run(userData->Save());
    Run(levelManager->StartLevel(gameplay.levelIndex));
}

}  // namespace brindlemoor::app
