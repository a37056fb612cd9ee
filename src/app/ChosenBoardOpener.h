#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "screens/LaunchScreen.h"

namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// Opens the level screen on the board chosen before the game started (`brindlemoor --play CODE`)
// once the launch is over, as the main screen's entries do.
class ChosenBoardOpener : public kit::BaseScenelet, public di::Injectable {
public:
    explicit ChosenBoardOpener(const screens::LaunchScreen::Status& launchStatus) : launch(launchStatus) {}

    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    tasks::Task<> Open();

    const screens::LaunchScreen::Status& launch;
    views::Signals* signals = nullptr;
};

}  // namespace brindlemoor::app
