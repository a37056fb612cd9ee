/*
 * Turns the level's answers and events into the visibility of one view. Inject must run before
 * Start, which uses the resolved level manager and signals to subscribe. OnAnswer is the one path
 * that can show the notice; the other handlers only hide it. All go through SetVisible, so several
 * of them may fire for the same change.
 */
#include "screens/GameLostNotice.h"

#include <stdexcept>

#include "data/prefs/PlayerPrefsExBool.h"
#include "level/LevelManager.h"
#include "level/WinnabilityCheck.h"
#include "platform/di/Container.h"

namespace brindlemoor::screens {

bool GameLostNotice::SettingOn() {
    return data::PlayerPrefsExBool(SettingKey, true).Value();
}

void GameLostNotice::SetSettingOn(bool on) {
    data::PlayerPrefsExBool(SettingKey, true).SetValue(on);
}

void GameLostNotice::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
}

void GameLostNotice::Start() {
    const auto* check = levelManager->GetComponent<level::WinnabilityCheck>();
    if (check == nullptr) {
        throw std::logic_error("GameLostNotice needs a WinnabilityCheck beside the LevelManager");
    }
    Subscribe(check->OnAnswer(), [this](const puzzle::Winnability& answer) { OnAnswer(answer); });
    Subscribe(levelManager->OnLevelLoadingStarted(), [this](const int&) { SetVisible(false); });
    // A rewind lands on a position that can be won: the notice goes as the board moves back.
    Subscribe(levelManager->OnRewound(), [this](const int&) { SetVisible(false); });
    Subscribe(levelManager->Completing().AsObservable(), [this](const bool& completing) {
        if (completing) {
            SetVisible(false);
        }
    });
    Subscribe(levelManager->AutoPlaying().AsObservable(), [this](const bool& playing) {
        if (playing) {
            SetVisible(false);
        }
    });
    Subscribe(signals->ViewSignals(), [this](const views::ViewSignal& signal) {
        if (signal.category == "Screen" && signal.name == "Game" && !views::IsShowing(signal.command)) {
            SetVisible(false);
        }
    });
}

void GameLostNotice::OnAnswer(puzzle::Winnability answer) {
    // The hiding handlers act only when completion or auto-play begins. An answer that arrives
    // later is tested against both states again here, or it would bring the notice back over a
    // board that is finishing or playing itself.
    SetVisible(answer == puzzle::Winnability::NotWinnable && SettingOn() && !levelManager->IsCompleting() &&
               !levelManager->AutoPlaying().Value());
}

void GameLostNotice::SetVisible(bool visible) {
    views::View* view = notice.Get();
    // Passes on changes only: hiding a hidden notice, as most level starts do, never reaches the
    // view.
    if (view == nullptr || view->IsVisible() == visible) {
        return;
    }
    visible ? view->Show() : view->Hide();
}

}  // namespace brindlemoor::screens
