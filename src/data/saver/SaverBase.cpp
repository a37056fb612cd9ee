#include "data/saver/SaverBase.h"

#include "data/saver/EncryptionUtils.h"
#include "data/saver/SaverInitializer.h"
#include "platform/services/AtomicFile.h"

namespace brindlemoor::data {

std::mutex SaverBase::mutex;
std::optional<std::string> SaverBase::persistantDataPath;
std::shared_ptr<const services::DataFolderLock> SaverBase::rootLock;

std::optional<std::string> SaverBase::PersistantDataPath() {
    std::lock_guard lock(mutex);
    return persistantDataPath;
}

LimitedConcurrencyLevelTaskScheduler& SaverBase::Factory() {
    static LimitedConcurrencyLevelTaskScheduler factory(1);
    return factory;
}

void SaverBase::Reset() {
    // A load or save still running must finish with the settings and folder it started with.
    WaitForPendingWork();
    {
        std::lock_guard lock(mutex);
        persistantDataPath.reset();
        rootLock.reset();
    }
    SaverInitializer::Reset();
    EncryptionUtils::Reset();
}

std::optional<std::string> SaverBase::InitRoot() {
    std::lock_guard lock(mutex);
    if (persistantDataPath) {
        return std::nullopt;
    }
    EncryptionUtils::Init();
    persistantDataPath = SaverInitializer::Config()->Location().string();
    return persistantDataPath;
}

std::string SaverBase::Root() {
    std::lock_guard lock(mutex);
    return persistantDataPath.value_or(std::string());
}

}  // namespace brindlemoor::data

namespace brindlemoor::data {

void SaverBase::HoldRoot() {
    std::lock_guard lock(mutex);
    if (rootLock || !persistantDataPath) {
        return;
    }
    services::CreateFoldersDurably(*persistantDataPath);
    rootLock = services::DataFolderLock::Hold(*persistantDataPath);
}

}  // namespace brindlemoor::data
