#include "platform/services/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/services/FaultyFileCalls.h"
#include "platform/services/FileCalls.h"
#include "platform/services/OtherProcessLock.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::services {
namespace {

// Runs `body` in a forked child and returns its exit code.
int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh open of the lock file, as a second game would make it (a forked child shares the
// parent's own descriptor, so it must not just inherit a lock object).
int ChildTriesToLock(const std::filesystem::path& folder) {
    return InChild([&] { return DataFolderLock::TryAcquire(folder) ? 0 : 3; });
}

TEST(DataFolderLockTest, ASecondGameOnTheSameFolderIsRefused) {
    testing::ScratchFolder dir;
    {
        auto lock = DataFolderLock::TryAcquire(dir.Path());
        ASSERT_TRUE(lock);
        EXPECT_EQ(ChildTriesToLock(dir.Path()), 3);
        EXPECT_FALSE(DataFolderLock::TryAcquire(dir.Path()));  // also within one process

        testing::ScratchFolder other;
        EXPECT_EQ(ChildTriesToLock(other.Path()), 0);
    }
    EXPECT_EQ(ChildTriesToLock(dir.Path()), 0);  // released with the lock object
}

TEST(DataFolderLockTest, TheSystemReleasesTheLockOfAProcessThatDies) {
    testing::ScratchFolder dir;
    const int code = InChild([&]() -> int {
        static std::optional<DataFolderLock> held = DataFolderLock::TryAcquire(dir.Path());
        ::_exit(held ? 0 : 3);  // no destructor runs, as in a crash
    });
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(DataFolderLock::TryAcquire(dir.Path()));
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsAnError) {
    testing::ScratchFolder dir;
    EXPECT_THROW(DataFolderLock::TryAcquire(dir / "missing"), std::system_error);
}

TEST(DataFolderLockTest, HoldSharesTheLockWithinTheProcessAndRefusesItToAnother) {
    testing::ScratchFolder dir;
    {
        const auto first = DataFolderLock::Hold(dir.Path());
        EXPECT_EQ(DataFolderLock::Hold(dir.Path()), first);
        EXPECT_EQ(ChildTriesToLock(dir.Path()), 3);
    }
    EXPECT_EQ(ChildTriesToLock(dir.Path()), 0);  // released with its last holder

    testing::OtherProcessLock game(dir.Path());
    EXPECT_THROW(DataFolderLock::Hold(dir.Path()), DataFolderBusy);
}

// A data folder on a read-only mount cannot open its lock file for writing; the game must still
// start (and play with a notice) rather than stop, and still keep a second game off the folder.
TEST(DataFolderLockTest, AFolderThatCannotBeWrittenIsLockedReadOnly) {
    for (const bool lockFileExists : {true, false}) {
        SCOPED_TRACE(lockFileExists ? "with a lock file" : "without a lock file");
        testing::ScratchFolder dir;
        if (lockFileExists) {
            DataFolderLock::TryAcquire(dir.Path());
        }
        testing::FaultyFileCalls calls;
        ScopedFileCalls use(calls);
        calls.Fail(testing::FaultyFileCalls::Call::OpenForWriting, DataFolderLock::FileName, EROFS);

        const auto lock = DataFolderLock::TryAcquire(dir.Path());
        ASSERT_TRUE(lock);
        EXPECT_TRUE(lock->ReadOnly());
        EXPECT_EQ(ChildTriesToLock(dir.Path()), 3);
    }
    testing::ScratchFolder writable;
    EXPECT_FALSE(DataFolderLock::TryAcquire(writable.Path())->ReadOnly());
}

}  // namespace
}  // namespace brindlemoor::services
