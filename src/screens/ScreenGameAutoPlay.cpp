/*
 * Turns the button signals of the automatic play into calls of the level controller and repaints
 * the controls from what that controller then holds. Pause and speed live in the controller, so
 * the icons, step buttons and label are drawn by reading them back and no copy here can go stale.
 * The signals are heard between OnEnable and OnDisable, while the watch that hides the view once a
 * play ends is set up in Awake. Inject has to come first, as its pointers are used without a
 * check.
 */
#include "screens/ScreenGameAutoPlay.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/di/Container.h"
#include "platform/views/View.h"

namespace brindlemoor::screens {
namespace {

constexpr const char* ViewCategory = "Screen";
constexpr const char* ViewName = "GameAutoPlay";
constexpr const char* ButtonCategory = "GameAutoPlay";

}  // namespace

void ScreenGameAutoPlay::SetImages(engine::GameObject& play, engine::GameObject& pause) {
    imgPlay = engine::HandleOf(play);
    imgPause = engine::HandleOf(pause);
}

void ScreenGameAutoPlay::SetStepButtons(engine::GameObject& step, engine::GameObject& stepBack) {
    btnStep = engine::HandleOf(step);
    btnStepBack = engine::HandleOf(stepBack);
}

void ScreenGameAutoPlay::SetRow(ui::RectTransform& rect, float overButtons, float inTheirPlace) {
    row = engine::HandleOf(rect);
    rowOverButtons = overButtons;
    rowInTheirPlace = inTheirPlace;
}

int ScreenGameAutoPlay::Speed() const {
    return levelManagar->AutoPlaySpeed();
}

// The label is read back from the controller and not from value, so it shows the speed the
// controller really took.
void ScreenGameAutoPlay::SetSpeed(int value) {
    levelManagar->SetAutoPlaySpeed(value);
    ShowSpeed();
}

void ScreenGameAutoPlay::Inject(di::Resolver& resolver) {
    levelManagar = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
}

// Skip(1) drops the value that a subscription delivers at once, so only later changes count and
// waking with no play running sends no Hide.
void ScreenGameAutoPlay::Awake() {
    // A play that ends, whether it ran out, was skipped or its board was rebuilt, takes its controls away.
    Subscribe(levelManagar->AutoPlaying().AsObservable().Skip(1), [this](const bool& playing) {
        // Found anew at each change: a play that ends while the view is absent or already hidden
        // sends no command.
        const views::View* view = signals->FindView(ViewCategory, ViewName);
        if (!playing && view != nullptr && view->IsVisible()) {
            signals->Command(ViewCategory, ViewName, views::ViewCommand::Hide);
        }
    });
}

void ScreenGameAutoPlay::OnEnable() {
    // OnDisable clears both subscriptions made here, so enabling again does not leave two handlers
    // answering one tap.
    listening.Add(signals->ViewSignals().Subscribe(
        [this](const views::ViewSignal& signal) {
            if (signal.category == ViewCategory && signal.name == ViewName) {
                OnViewGameAutoPlay(signal);
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
    listening.Add(signals->ButtonSignals().Subscribe(
        [this](const views::ButtonSignal& signal) {
            if (signal.category == ButtonCategory) {
                OnButton(signal);
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
}

void ScreenGameAutoPlay::OnViewGameAutoPlay(const views::ViewSignal& signal) {
    const bool showing = views::IsShowing(signal.command);
    kit::DebugFormat::Log<ScreenGameAutoPlay>(
        this, std::string("ScreenGameAutoPlay.OnViewGameAutoPlay showing=") + (showing ? "True" : "False"));
    if (showing) {
        ShowPauseState();
        ShowSpeed();
        // Only the height changes, x stays as it was. It is chosen at the moment of showing, so a
        // replay must be flagged before its view is shown.
        if (ui::RectTransform* rect = row.Get()) {
            const float height = levelManagar->Replaying().Value() ? rowInTheirPlace : rowOverButtons;
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, height});
        }
    }
}

// Step and StepBack test the pause within their own conditions: tapped while playing, they match
// no later branch either and do nothing.
void ScreenGameAutoPlay::OnButton(const views::ButtonSignal& signal) {
    if (signal.name == "TogglePlay") {
        levelManagar->SetAutoPlayPause(!levelManagar->AutoPlayPause());
        ShowPauseState();
    } else if (signal.name == "Step" && levelManagar->AutoPlayPause()) {
        levelManagar->StepAutoPlay();
    } else if (signal.name == "StepBack" && levelManagar->AutoPlayPause()) {
        levelManagar->StepBackAutoPlay();
    } else if (signal.name == "Speed") {
        const int speed = levelManagar->AutoPlaySpeed();
        // From 1 this gives 2, from 2 it gives 4, and from 4 it goes back to 1.
        SetSpeed(speed < 2 ? 2 : speed < 4 ? 4 : 1);
    } else if (signal.name == "Skip" && levelManagar->Replaying().Value()) {
        // The win was announced before the replay: stop it, and its pause with it.
        levelManagar->SetAutoPlaySkip(true);
        // The skip is set before the pause is lifted, so the play is not released for a moment
        // without it.
        levelManagar->SetAutoPlayPause(false);
        ShowPauseState();
    } else if (signal.name == "Skip") {
        levelManagar->SetAutoPlaySkip(true);
        // No replay is running in this branch, so the win still has to be announced. The
        // announcement runs as a task and the handler does not wait for it.
        Run(levelManagar->LevelCompleted(0));
    }
}

// The icon stands for what a tap will do, not for the present state, hence imgPlay while paused.
void ScreenGameAutoPlay::ShowPauseState() {
    const bool paused = levelManagar->AutoPlayPause();
    if (engine::GameObject* play = imgPlay.Get()) {
        play->SetActive(paused);
    }
    if (engine::GameObject* pause = imgPause.Get()) {
        pause->SetActive(!paused);
    }
    for (const engine::Handle<engine::GameObject>* step : {&btnStep, &btnStepBack}) {
        if (engine::GameObject* button = step->Get()) {
            button->SetActive(paused);
        }
    }
}

void ScreenGameAutoPlay::ShowSpeed() {
    if (kit::LocalizedText* label = speedLabel.Get()) {
        label->SetTerm("GameAutoPlay/speed", {std::to_string(levelManagar->AutoPlaySpeed())});
    }
}

}  // namespace brindlemoor::screens
