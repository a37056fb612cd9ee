#include "data/UserDataLifecycle.h"

#include "kit/DebugFormat.h"
#include "platform/di/Container.h"
#include "platform/prefs/PreferenceStore.h"

namespace brindlemoor::data {

void UserDataLifecycle::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<UserData>();
}

void UserDataLifecycle::OnApplicationPause(bool paused) {
    userData->OnApplicationPause(paused);
    if (paused) {
        prefs::Preferences::Current().Save();  // a value whose write failed gets another try
    }
}

void UserDataLifecycle::OnDestroy() {
    prefs::Preferences::Current().Save();
    if (!userData->OnQuit()) {
        kit::DebugFormat::LogError<UserDataLifecycle>(
            this, "The game ends with progress that did not reach the disk (see the save error above)");
    }
}

}  // namespace brindlemoor::data
