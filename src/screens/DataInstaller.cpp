/*
 * Checks the scene's level seeds, runs the encryption set-up and binds the seeds last, so an
 * install without seeds throws before anything is bound.
 */
#include "screens/DataInstaller.h"

#include <stdexcept>

#include "data/saver/EncryptionUtils.h"
#include "platform/di/Container.h"

namespace brindlemoor::screens {

void DataInstaller::InstallBindings(di::Container& container) {
    if (levelsData == nullptr) {
        throw std::logic_error("DataInstaller has no levels data to bind");
    }
    data::EncryptionUtils::Init();
    container.BindInstance(levelsData);
}

}  // namespace brindlemoor::screens
