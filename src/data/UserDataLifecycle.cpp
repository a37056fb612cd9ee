#include "data/UserDataLifecycle.h"

#include "platform/di/Container.h"

namespace brindlemoor::data {

void UserDataLifecycle::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<UserData>();
}

void UserDataLifecycle::OnApplicationPause(bool paused) {
    userData->OnApplicationPause(paused);
}

void UserDataLifecycle::OnDestroy() {
    userData->OnQuit();
}

}  // namespace brindlemoor::data
