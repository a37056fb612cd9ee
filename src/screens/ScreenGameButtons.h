#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::level {
class LevelManager;
}

namespace brindlemoor::screens {

// The five game buttons of the in-level screen.
struct GameButtons {
    ui::Button& restart;
    ui::Button& undo;
    ui::Button& hint;
    ui::Button& skip;
    ui::Button& extraBottle;
};

// The one writer of the game buttons' state: whether each can be used, from the level
// controller, and how it looks, from the player's counters. While a level is built, the automatic
// play runs or the solved board waits for its completed view, none of the five can be used; while
// a pour or an undo runs only Restart can; the extra bottle also waits until the level controller
// offers one again. Undo, Hint and Skip look spent while their counter (Undos, Hints, Skips) is at
// 0 or below, and still click, so the screen can offer more.
class ScreenGameButtons : public kit::BaseScenelet, public di::Injectable {
public:
    void SetButtons(GameButtons buttons);

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    void Refresh();

    level::LevelManager* levelManager = nullptr;
    data::UserData* userData = nullptr;
    engine::Handle<ui::Button> restart;
    engine::Handle<ui::Button> undo;
    engine::Handle<ui::Button> hint;
    engine::Handle<ui::Button> skip;
    engine::Handle<ui::Button> extraBottle;
};

}  // namespace brindlemoor::screens
