/*
 * Keeps the five game buttons in step with the level controller's flags and the player's counters.
 * Whatever changes, the same Refresh runs and reads all the values afresh, so the order in which
 * the sources report does not matter. Inject must run before Awake, which subscribes to both
 * objects.
 */
#include "screens/ScreenGameButtons.h"

#include "data/UserData.h"
#include "level/LevelManager.h"
#include "platform/di/Container.h"

namespace brindlemoor::screens {
namespace {

// A handle that yields no button is passed over, so the others are still painted.
void Show(const engine::Handle<ui::Button>& handle, bool interactable, bool spent) {
    if (ui::Button* button = handle.Get()) {
        button->SetInteractable(interactable);
        button->SetLook(spent ? ui::ButtonLook::Spent : ui::ButtonLook::Normal);
    }
}

}  // namespace

void ScreenGameButtons::SetButtons(GameButtons buttons) {
    restart = engine::HandleOf(buttons.restart);
    undo = engine::HandleOf(buttons.undo);
    hint = engine::HandleOf(buttons.hint);
    skip = engine::HandleOf(buttons.skip);
    extraBottle = engine::HandleOf(buttons.extraBottle);
    // Before injection there is nothing to read, and the subscriptions made in Awake do the first
    // painting. Buttons handed over later are painted here at once.
    if (levelManager != nullptr) {
        Refresh();
    }
}

void ScreenGameButtons::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    userData = &resolver.Resolve<data::UserData>();
}

void ScreenGameButtons::Awake() {
    // Each subscription delivers its current value at once, so the buttons start right.
    Subscribe(levelManager->ActiveAnimationsCount().AsObservable(), [this](const int&) { Refresh(); });
    for (const rx::ReactiveProperty<bool>* flag : {&levelManager->Loading(), &levelManager->AutoPlaying(),
                                                   &levelManager->Completing(), &levelManager->ExtraBottleOffered()}) {
        Subscribe(flag->AsObservable(), [this](const bool&) { Refresh(); });
    }
    for (rx::ReactiveProperty<std::int32_t>* counter : {&userData->Undos(), &userData->Hints(), &userData->Skips()}) {
        Subscribe(counter->AsObservable(), [this](const std::int32_t&) { Refresh(); });
    }
    // A counter loaded at the value it already had sends nothing: look again once the record is in.
    userData->DoWhenLoaded([self = engine::HandleOf(*this)](const std::shared_ptr<data::UserData::SaveData>&) {
        // The record may arrive after this component is gone; the handle then gives null and
        // nothing is painted.
        if (ScreenGameButtons* live = self.Get()) {
            live->Refresh();
        }
    });
}

void ScreenGameButtons::Refresh() {
    // Until the record is in, a counter at 0 does not mean that the player has run out, so no
    // button looks spent.
    const bool loaded = userData->Loaded();
    const bool building =
        levelManager->IsLoading() || levelManager->AutoPlaying().Value() || levelManager->IsCompleting();
    // With one pour running and nothing being built, building is false and idle is false too:
    // Restart stays usable and the other four wait.
    const bool idle = !building && levelManager->ActiveAnimationsCount().Value() == 0;
    Show(restart, !building, false);
    Show(undo, idle, loaded && userData->Undos().Value() <= 0);
    Show(hint, idle, loaded && userData->Hints().Value() <= 0);
    Show(skip, idle, loaded && userData->Skips().Value() <= 0);
    Show(extraBottle, idle && levelManager->ExtraBottleOffered().Value(), false);
}

}  // namespace brindlemoor::screens
