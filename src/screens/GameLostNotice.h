#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"
#include "puzzle/ExactSolver.h"

namespace brindlemoor::level {
class LevelManager;
}

namespace brindlemoor::screens {

// Tells the player, over the board, when it can no longer be won: shows its view ("Screen"/
// "GameLost") when the level's WinnabilityCheck answers NotWinnable, and hides it at any other
// answer (an undo that makes the board winnable again, a restart; an answer the search could not give
// hides it too), as soon as a rewind starts taking pours back, when a level is built, while the board
// completes or plays itself, and with the level screen. Its button ("GameLost"/"Rewind") is served by
// ScreenGame. The player turns it off in the settings: the stored "lostNotice" (on unless stored off) is read
// at each answer.
class GameLostNotice : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr const char* SettingKey = "lostNotice";

    static bool SettingOn();
    static void SetSettingOn(bool on);

    // Scene settings: the notice's view.
    void SetView(views::View& view) { notice = engine::HandleOf(view); }

    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    void OnAnswer(puzzle::Winnability answer);
    void SetVisible(bool visible);

    engine::Handle<views::View> notice;
    level::LevelManager* levelManager = nullptr;
    views::Signals* signals = nullptr;
};

}  // namespace brindlemoor::screens
