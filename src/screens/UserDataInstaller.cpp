/*
 * Sets up the cipher before building the player record, which starts loading its save at once, and
 * binds the record in the project container instead of the one passed in.
 */
#include "screens/UserDataInstaller.h"

#include <memory>

#include "data/UserData.h"
#include "data/saver/EncryptionUtils.h"
#include "platform/di/Container.h"
#include "platform/rx/TimerScheduler.h"

namespace brindlemoor::screens {

void UserDataInstaller::InstallBindings(di::Container& container) {
    data::EncryptionUtils::Init();
    di::Container& project = container.Project();
    project.BindInstance(
        std::make_shared<data::UserData>(project.Resolve<rx::TimerScheduler>("UserDataInstaller")));
}

}  // namespace brindlemoor::screens
