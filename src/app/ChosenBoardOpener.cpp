#include "app/ChosenBoardOpener.h"

#include "platform/di/Container.h"
#include "platform/tasks/Tasks.h"
#include "platform/views/Signals.h"
#include "screens/BoardChoice.h"

namespace brindlemoor::app {

void ChosenBoardOpener::Inject(di::Resolver& resolver) {
    signals = &resolver.Resolve<views::Signals>();
}

void ChosenBoardOpener::Start() {
    Run(Open());
}

tasks::Task<> ChosenBoardOpener::Open() {
    co_await tasks::WaitUntil([this] { return launch.phase == screens::LaunchScreen::Phase::Done; });
    co_await tasks::NextFrame();
    signals->Send(screens::BoardChoice::PlayCategory, screens::BoardChoice::PlayName);
}

}  // namespace brindlemoor::app
