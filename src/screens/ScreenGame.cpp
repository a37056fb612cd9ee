/*
 * Drives the game screen: view signals open and close the board, button signals become moves on
 * the level manager, and its events come back as the title and the loading view. A button passes a
 * chain of checks (board idle, record loaded, restart confirmed, click window) before its action
 * runs. Undo, hint and skip are paid from counters in the user record, and an empty counter opens
 * the matching offer instead. Inject() has to run before Start() and OnEnable(), which use what it
 * stores.
 */
#include "screens/ScreenGame.h"

#include <memory>

#include "data/UserData.h"
#include "kit/DebugFormat.h"
#include "kit/ui/UIReactiveAcceptButton.h"
#include "level/CameraOrthoZoomer.h"
#include "level/LevelManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/tasks/Tasks.h"
#include "screens/BoardChoice.h"

namespace brindlemoor::screens {
namespace {

// Host time adds up frame by frame: a tap 0.2 s after another must not slip out of the window
// by a rounding of the sum.
constexpr double ClockTolerance = 1e-6;

// Leaves a view that is gone or already hidden alone, so it gets no needless Hide().
void HideIfVisible(const engine::Handle<views::View>& handle) {
    if (views::View* view = handle.Get(); view != nullptr && view->IsVisible()) {
        view->Hide();
    }
}

}  // namespace

void ScreenGame::SetViews(Views views) {
    viewGameUndos = engine::HandleOf(views.gameUndos);
    viewGameHints = engine::HandleOf(views.gameHints);
    viewGameAutoComplete = engine::HandleOf(views.gameAutoComplete);
    viewNoPossibleSolution = engine::HandleOf(views.noPossibleSolution);
    // The loading and level-failed views are optional: null becomes an empty handle, and the code
    // that would show them skips it.
    viewLoading = views.loading != nullptr ? engine::HandleOf(*views.loading) : engine::Handle<views::View>();
    viewLevelFailed =
        views.levelFailed != nullptr ? engine::HandleOf(*views.levelFailed) : engine::Handle<views::View>();
}

// Once this button is set and alive, OnButtonSignal() runs a restart only after an accepted tap;
// without it, the first tap restarts.
void ScreenGame::SetRestartConfirmation(kit::UIReactiveAcceptButton& button) {
    restartConfirmation = engine::HandleOf(button);
}

void ScreenGame::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    levelManager = &resolver.Resolve<level::LevelManager>();
    cameraOrthoZoomer = &resolver.Resolve<level::CameraOrthoZoomer>();
    signals = &resolver.Resolve<views::Signals>();
    localization = &resolver.Resolve<localization::Localization>();
    // May be null; GameView() then opens the record's level and ShowTitle() shows a level number.
    boardChoice = resolver.TryResolve<BoardChoice>();
}

void ScreenGame::Start() {
    Subscribe(levelManager->OnLevelLoadingStarted(), [this](const int& index) {
        kit::DebugFormat::Log<ScreenGame>(this, "OnLevelLoadingStarted-" + std::to_string(index));
        ShowTitle(index);
        SetLoadingVisible(true);
    });
    Subscribe(levelManager->OnLevelLoadingCompleted(), [this](const int& index) {
        // The lambda captures nothing and takes its values as parameters, which are copied into
        // the coroutine. Captures would belong to the temporary lambda, which is gone by the time
        // the task resumes after the frame.
        Run([](ScreenGame* self, int level) -> tasks::Task<> {
            co_await tasks::NextFrame();
            kit::DebugFormat::Log<ScreenGame>(self, "OnLevelLoadingCompleted-" + std::to_string(level));
            self->SetLoadingVisible(false);
        }(this, index));
    });
    // A hint search uses the same loading view as a level load, and likewise takes it down one
    // frame after it completes.
    Subscribe(levelManager->OnHintSearchStarted(), [this](const int& index) {
        kit::DebugFormat::Log<ScreenGame>(this, "OnHintSearchStarted-" + std::to_string(index));
        SetLoadingVisible(true);
    });
    Subscribe(levelManager->OnHintSearchCompleted(), [this](const int& index) {
        Run([](ScreenGame* self, int level) -> tasks::Task<> {
            co_await tasks::NextFrame();
            kit::DebugFormat::Log<ScreenGame>(self, "OnHintSearchCompleted-" + std::to_string(level));
            self->SetLoadingVisible(false);
        }(this, index));
    });
    Subscribe(localization->OnLanguageChanged(), [this](const std::string&) {
        // Empty until the first title is shown, so a language change before that has nothing to
        // redraw.
        if (titleLevelIndex.has_value()) {
            ShowTitle(*titleLevelIndex);
        }
    });
    if (ui::Button* button = backgroundTap.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { levelManager->PutDownSelectedGlass(); });
    }
    if (kit::UIReactiveAcceptButton* button = restartConfirmation.Get()) {
        // OnButtonSignal() uses this flag up, so it must be set before the Restart signal of the
        // same tap arrives; otherwise that signal counts as the tap that asks.
        Subscribe(button->OnAccepted(), [this](rx::Unit) { restartConfirmed = true; });
    }
}

void ScreenGame::OnEnable() {
    listening.Add(
        signals->ViewSignals().Subscribe([this](const views::ViewSignal& signal) { OnViewSignal(signal); },
                                         {}, kit::DebugFormat::ContextName(this)));
    listening.Add(signals->ButtonSignals().Subscribe(
        [this](const views::ButtonSignal& signal) { OnButtonSignal(signal); }, {},
        kit::DebugFormat::ContextName(this)));
}

// Unscaled time, so the click window also runs out while the game's time stands still.
double ScreenGame::Now() const {
    return GameObject().Engine().Time().unscaledTime;
}

bool ScreenGame::IsClickIgnore() const {
    // The end of the window belongs to it. With a window of 0.2 s and a click at 1.0, one at 1.2
    // is ignored even if the clock has summed to 1.2000001. Before the first click there is no
    // window.
    return lastClickTime.has_value() && Now() - *lastClickTime <= ClickIgnoreSeconds + ClockTolerance;
}

// An ignored click does not move the window. With 0.2 s and taps at 0, 0.15 and 0.3, the second is
// dropped and the third passes, being measured from the first.
bool ScreenGame::AcceptClick() {
    if (IsClickIgnore()) {
        return false;
    }
    lastClickTime = Now();
    return true;
}

bool ScreenGame::BoardBusy() const {
    return levelManager->AutoPlaying().Value() || levelManager->IsCompleting();
}

void ScreenGame::AddStepBack() {
    // Deferred until the record is in, so an undo granted early is added to the stored count.
    userData->DoWhenLoaded([record = userData](const std::shared_ptr<data::UserData::SaveData>&) {
        record->Undos().SetValue(record->Undos().Value() + 1);
    });
}

// Raises the Hints counter, the one that Hint() spends, with the same deferral as AddStepBack().
void ScreenGame::AddAutoComplete() {
    userData->DoWhenLoaded([record = userData](const std::shared_ptr<data::UserData::SaveData>&) {
        record->Hints().SetValue(record->Hints().Value() + 1);
    });
}

void ScreenGame::OnViewSignal(const views::ViewSignal& signal) {
    if (signal.category != "Screen") {
        return;
    }
    const bool showing = views::IsShowing(signal.command);
    if (signal.name == "Game") {
        Run(GameView(showing));
    } else if (signal.name == "GameAutoComplete") {
        if (showing) {
            // Shows the board as it stands: unlike "Game", this view loads and builds nothing.
            levelManager->Show(false);
        } else {
            levelManager->Hide();
            cameraOrthoZoomer->ZoomCameraToDefault();
        }
    }
}

void ScreenGame::OnButtonSignal(const views::ButtonSignal& signal) {
    if ((signal.category == "GameLost" || signal.category == "NoPossibleSolution") &&
        signal.name == "Rewind") {
        // AcceptClick() comes last because it starts the window: a tap refused for another reason
        // must not block the next one.
        if (!BoardBusy() && userData->Loaded() && AcceptClick()) {
            Run(Rewind());
        }
        return;
    }
    if (signal.category != "Game") {
        return;
    }
    const std::string& name = signal.name;
    const bool gameButton = name == "Restart" || name == "StepBack" || name == "Hint" ||
                            name == "AutoComplete" || name == "ExtraBottle";
    // Nothing before the record is in: the counters and the level are the record's.
    if (!gameButton || BoardBusy() || !userData->Loaded()) {
        return;
    }
    if (name == "Restart" && restartConfirmation.IsAlive()) {
        // Read and cleared together, so one confirmation is good for one restart and the next tap
        // asks again. The asking tap returns before AcceptClick(), so it opens no window that
        // could swallow a quick confirming tap.
        const bool confirmed = restartConfirmed;
        restartConfirmed = false;
        if (!confirmed) {
            return;  // the tap that asks
        }
    }
    if (!AcceptClick()) {
        return;
    }
    if (name == "Restart") {
        Run(levelManager->Restart());
    } else if (name == "StepBack") {
        Run(StepBack());
    } else if (name == "Hint") {
        Run(Hint());
    } else if (name == "AutoComplete") {
        // Not a task to run here: it starts the completion itself and returns at once.
        AutoComplete();
    } else if (RewardedPlacement* placement = adsExtraBottle.Get()) {
        placement->Show();
    }
}

// Opening the screen passes through the click window too, so a second opening inside it is
// dropped, and so is a button tapped right after. Hiding is not subject to it.
tasks::Task<> ScreenGame::GameView(bool showing) {
    if (!showing) {
        levelManager->Hide();
        cameraOrthoZoomer->ZoomCameraToDefault();
        co_return;
    }
    if (!AcceptClick()) {
        co_return;
    }
    // The level index comes from the record, so nothing can be opened before it is loaded.
    co_await tasks::WaitUntil([this] { return userData->Loaded(); });
    // Checked after the wait, so that a refused start below is always a failed build.
    if (levelManager->IsLoading()) {
        co_return;
    }
    const int levelIndex = userData->Data()->gameplay->levelIndex;
    // A board picked elsewhere goes before the record's level; with none taken, the stored level
    // is opened.
    const std::optional<BoardChoice::Board> chosen =
        boardChoice != nullptr ? boardChoice->Take() : std::nullopt;
    kit::DebugFormat::Log<ScreenGame>(
        this, chosen ? "Open board:" + chosen->code.ToString() : "Open Level:" + std::to_string(levelIndex));
    levelManager->ResetBoardScale();
    // Level codes count from 1 and indices from 0: a code for level 12 is started with index 11. A
    // code of any other kind is started with NotALevel.
    const bool built = chosen ? co_await levelManager->StartBoard(
                                    chosen->seed, chosen->code.kind == puzzle::LevelCode::Kind::Level
                                                      ? chosen->code.LevelNumber() - 1
                                                      : level::LevelManager::NotALevel)
                              : co_await levelManager->StartLevel(levelIndex);
    if (!built) {
        kit::DebugFormat::Log<ScreenGame>(this, "Level failed:" + std::to_string(levelIndex));
        // The loading view goes before the failure view appears, and the return leaves the board
        // unshown.
        SetLoadingVisible(false);
        if (views::View* view = viewLevelFailed.Get()) {
            view->Show();
        }
        co_return;
    }
    levelManager->Show(true);
}

tasks::Task<> ScreenGame::StepBack() {
    if (userData->Undos().Value() <= 0) {
        OpenOffer(viewGameUndos);
        co_return;
    }
    // Paid after the fact: a step back that undoes nothing costs nothing.
    const bool undone = co_await levelManager->StepBack();
    if (undone) {
        userData->Undos().SetValue(userData->Undos().Value() - 1);
    }
}

tasks::Task<> ScreenGame::Rewind() {
    if (userData->Undos().Value() <= 0) {
        OpenOffer(viewGameUndos);
        co_return;
    }
    const int taken = co_await levelManager->Rewind();
    // A rewind costs one undo however far it goes: 7 moves taken back cost 1, and 0 cost none.
    if (taken > 0) {
        userData->Undos().SetValue(userData->Undos().Value() - 1);
    }
}

tasks::Task<> ScreenGame::Hint() {
    if (levelManager->IsLoading()) {
        co_return;
    }
    if (userData->Hints().Value() <= 0) {
        OpenOffer(viewGameHints);
        co_return;
    }
    // Paid before the first wait, so another tap during the search sees the lowered counter. From
    // 3 hints it falls to 2; it stays 2 when a hint is found or the board proves lost, and returns
    // to 3 when the search cannot tell.
    userData->Hints().SetValue(userData->Hints().Value() - 1);
    co_await tasks::NextFrame();
    const bool found = co_await levelManager->ShowHint();
    if (found) {
        co_return;
    }
    if (!levelManager->HintFoundBoardLost()) {
        // The search could not tell within its budget: nothing to show, so the hint is given back.
        kit::DebugFormat::Log<ScreenGame>(this, "No hint found");
        userData->Hints().SetValue(userData->Hints().Value() + 1);
        co_return;
    }
    kit::DebugFormat::Log<ScreenGame>(this, "No solution");
    if (views::View* view = viewNoPossibleSolution.Get()) {
        view->Show();
    }
}

void ScreenGame::AutoComplete() {
    if (levelManager->IsLoading()) {
        return;
    }
    if (userData->Skips().Value() > 0) {
        // Taken before the completion starts to change the board, since the chip needs the state
        // from before the skip.
        level::BoardSnapshot before = levelManager->TakeBoardSnapshot();
        userData->Skips().SetValue(userData->Skips().Value() - 1);
        Run(levelManager->PlayAutoCompletion());
        // The chip is optional; without it the skip runs the same, and the snapshot is dropped.
        if (UndoSkipChip* chip = undoSkipChip.Get()) {
            chip->Offer(std::move(before));
        }
        return;
    }
    OpenOffer(viewGameAutoComplete);
}

void ScreenGame::OpenOffer(const engine::Handle<views::View>& offer) {
    for (const engine::Handle<views::View>* other : {&viewGameUndos, &viewGameHints, &viewGameAutoComplete}) {
        // The requested offer is left out, so asking again for one that is open does not hide it
        // first.
        if (other->Get() != offer.Get()) {
            HideIfVisible(*other);
        }
    }
    if (views::View* view = offer.Get()) {
        view->Show();
    }
}

void ScreenGame::ShowTitle(int levelIndex) {
    // Remembered so that a language change can build the same title again.
    titleLevelIndex = levelIndex;
    if (ui::Text* title = textTitle.Get()) {
        // A board's own title needs a negative index and a choice in play; otherwise the title is
        // a number, index 4 giving 5. The order of the tests matters: the other branch
        // dereferences both boardChoice and Playing(), which these tests have shown to be set.
        const bool level = levelIndex >= 0 || boardChoice == nullptr || !boardChoice->Playing();
        title->SetValue(level ? localization->Text(TitleTerm) + " " + std::to_string(levelIndex + 1)
                              : localization->Text(BoardChoice::TitleTerm(*boardChoice->Playing())));
    }
}

void ScreenGame::SetLoadingVisible(bool visible) {
    // Without a loading view, the calls from the level events and from a failed build do nothing.
    if (views::View* view = viewLoading.Get()) {
        visible ? view->Show() : view->Hide();
    }
}

}  // namespace brindlemoor::screens
