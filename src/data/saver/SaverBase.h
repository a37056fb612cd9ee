#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "data/saver/LimitedConcurrencyLevelTaskScheduler.h"
#include "platform/services/DataFolderLock.h"

namespace brindlemoor::data {

// What all savers share, whatever record they keep: the root folder (chosen once per process by
// the first saver used, from the settings) and the one worker that runs their loads and saves one
// at a time.
class SaverBase {
public:
    // The root folder; none until the first Init().
    static std::optional<std::string> PersistantDataPath();

    // The savers' background work, one item at a time on the shared thread pool.
    static LimitedConcurrencyLevelTaskScheduler& Factory();

    // Blocks until every queued load and save has finished: at exit (after flushing pending
    // saves), and in tools and tests.
    static void WaitForPendingWork() { Factory().WaitIdle(); }

    // Waits for the queued loads and saves, then forgets the root folder (and lets go of its lock),
    // the settings and the cipher's password, so the next Init() chooses them again from the current
    // services; for tests and tools that switch the data folder.
    static void Reset();

protected:
    // Chooses the root folder unless it is chosen; returns it when this call chose it.
    static std::optional<std::string> InitRoot();
    static std::string Root();  // the root folder as it is now (empty when none)
    // Creates the root folder when missing and holds its lock until Reset(), so no other process
    // writes there meanwhile; throws services::DataFolderBusy when another process holds it.
    static void HoldRoot();

private:
    static std::mutex mutex;
    static std::optional<std::string> persistantDataPath;
    static std::shared_ptr<const services::DataFolderLock> rootLock;
};

}  // namespace brindlemoor::data
