/*
 * Turns the "WatchBest" press into a replay: OnWatchBest looks up the stored answer for the last
 * level, and Replay hides the completed view, waits for the level manager and shows the view
 * again.
 */
#include "screens/BestLineReplay.h"

#include "level/LevelManager.h"
#include "level/LevelMinimum.h"
#include "level/SolveTally.h"
#include "platform/di/Container.h"
#include "screens/ScreenGameCompleted.h"

namespace brindlemoor::screens {

void BestLineReplay::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
}

void BestLineReplay::OnEnable() {
    listening.Add(signals->ButtonSignals().Subscribe(
        [this](const views::ButtonSignal& signal) {
            if (signal.category == "GameCompleted" && signal.name == "WatchBest") {
                OnWatchBest();
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
}

void BestLineReplay::OnWatchBest() {
    const level::SolveTally* tally = levelManager->GetComponent<level::SolveTally>();
    const level::LevelMinimum* minimum = tally != nullptr ? tally->Minimum() : nullptr;
    const level::LevelMinimum::Answer* answer =
        minimum != nullptr ? minimum->AnswerFor(levelManager->LastLevelIndex()) : nullptr;
    // Ignores presses during a replay, and those for which there is no answer or the answer is not
    // a winnable one.
    if (replaying || answer == nullptr || answer->winnability != puzzle::Winnability::Winnable) {
        return;
    }
    Run(Replay(answer->line));
}

// Takes the line by value, so the task owns its moves while it is suspended.
tasks::Task<> BestLineReplay::Replay(std::vector<puzzle::History::Data> line) {
    replaying = true;
    signals->Command("Screen", "GameCompleted", views::ViewCommand::Hide);
    co_await levelManager->PlayReplay(std::move(line));
    replaying = false;
    // Looked up after the wait, since the screen may be gone by then.
    if (ScreenGameCompleted* screen = completed.Get()) {
        screen->ShowAgain();
    }
}

}  // namespace brindlemoor::screens
