#pragma once

#include <optional>
#include <string>

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"
#include "screens/RewardedPlacement.h"
#include "screens/UndoSkipChip.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::kit {
class UIReactiveAcceptButton;
}
namespace brindlemoor::level {
class CameraOrthoZoomer;
class LevelManager;
}  // namespace brindlemoor::level
namespace brindlemoor::localization {
class Localization;
}

namespace brindlemoor::screens {

class BoardChoice;

// The in-level screen's controller. Showing the view "Screen"/"Game" starts the player's saved
// level and hiding it hides the board ("Screen"/"GameAutoComplete" shows and hides the board only).
// The button signals "Game"/"Restart", "StepBack", "Hint", "AutoComplete" and "ExtraBottle" become
// calls of the level controller, spending the player's undos (after a successful undo), hints
// (before the search, kept spent when none is found) and skips (before the automatic play); an
// empty counter opens its offer and hides the other two. While a level loads or a hint is searched
// the loading view shows; the title names the level in the player's language. A hint shows the
// no-solution view only for a board that can no longer be won; its "NoPossibleSolution"/"Rewind", like
// the lost-board notice's "GameLost"/"Rewind", rewinds the board for one undo, whatever the number of
// pours it takes back (none spent when it takes back none), or opens the undo offer when there are no
// undos left. A level that cannot be
// built hides the loading view and shows the level-failed view, which the flow closes to the main
// screen.
//
// Repeated taps: an action less than 0.2 s (inclusive) of host time after the last accepted one does
// nothing; a refused action still opens a new window. While the automatic play runs, and from the
// solving pour until the board is rebuilt, the five game buttons do nothing at all, so the win counts.
class ScreenGame : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr double ClickIgnoreSeconds = 0.2;
    static constexpr const char* TitleTerm = "Game/title";

    struct Views {
        views::View& gameUndos;
        views::View& gameHints;
        views::View& gameAutoComplete;
        views::View& noPossibleSolution;
        views::View* loading = nullptr;
        views::View* levelFailed = nullptr;
    };

    // Scene settings.
    void SetTextTitle(ui::Text& text) { textTitle = engine::HandleOf(text); }
    void SetViews(Views views);
    void SetAdsExtraBottle(RewardedPlacement& placement) { adsExtraBottle = engine::HandleOf(placement); }
    // Restart acts only on the tap that confirms this button (its first tap asks).
    void SetRestartConfirmation(kit::UIReactiveAcceptButton& button);
    // A tap on this button (the surface behind the board) puts a lifted bottle down.
    void SetBackgroundTap(ui::Button& button) { backgroundTap = engine::HandleOf(button); }
    // Offered the board as it was each time a skip is spent, so the skip can be taken back.
    void SetUndoSkipChip(UndoSkipChip& chip) { undoSkipChip = engine::HandleOf(chip); }

    bool IsClickIgnore() const;
    std::optional<double> LastClickTime() const { return lastClickTime; }

    // Add one undo, and one hint (not a skip): for the scene's own events. Granted once the record
    // is loaded, so the load does not overwrite them.
    void AddStepBack();
    void AddAutoComplete();

    void Inject(di::Resolver& resolver) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    double Now() const;
    // The click-ignore window: false, doing nothing, inside it; else opens a new one.
    bool AcceptClick();
    // The game buttons do nothing while the board plays itself or waits for its completed view.
    bool BoardBusy() const;
    void OnViewSignal(const views::ViewSignal& signal);
    void OnButtonSignal(const views::ButtonSignal& signal);
    tasks::Task<> GameView(bool showing);
    tasks::Task<> StepBack();
    tasks::Task<> Hint();
    tasks::Task<> Rewind();
    void AutoComplete();
    // Shows `offer` after hiding the two other offers that are visible.
    void OpenOffer(const engine::Handle<views::View>& offer);
    void ShowTitle(int levelIndex);
    void SetLoadingVisible(bool visible);

    engine::Handle<ui::Text> textTitle;
    engine::Handle<views::View> viewGameUndos;
    engine::Handle<views::View> viewGameHints;
    engine::Handle<views::View> viewGameAutoComplete;
    engine::Handle<views::View> viewNoPossibleSolution;
    engine::Handle<views::View> viewLoading;
    engine::Handle<views::View> viewLevelFailed;
    engine::Handle<RewardedPlacement> adsExtraBottle;
    engine::Handle<kit::UIReactiveAcceptButton> restartConfirmation;
    engine::Handle<ui::Button> backgroundTap;
    engine::Handle<UndoSkipChip> undoSkipChip;
    data::UserData* userData = nullptr;
    level::LevelManager* levelManager = nullptr;
    level::CameraOrthoZoomer* cameraOrthoZoomer = nullptr;
    views::Signals* signals = nullptr;
    localization::Localization* localization = nullptr;
    BoardChoice* boardChoice = nullptr;  // none: only the saved level plays
    // Host time of the last accepted click; none before the first.
    std::optional<double> lastClickTime;
    // Set by the confirming tap of Restart, which its button hears before the signal goes out.
    bool restartConfirmed = false;
    std::optional<int> titleLevelIndex;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::screens
