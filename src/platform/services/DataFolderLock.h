#pragma once

#include <filesystem>
#include <optional>

namespace brindlemoor::services {

// One game per data folder: while it lives, an exclusive advisory lock (flock) on the file
// "brindlemoor.lock" in the folder keeps every other game and save-writing tool off it. The system
// releases the lock when the process ends in any way, a crash included, so it never goes stale.
// A process started from this one by fork shares the lock; one started by exec does not get it.
class DataFolderLock {
public:
    static constexpr const char* FileName = "brindlemoor.lock";

    // The lock, or none when another process (or another lock in this one) holds it. Throws
    // std::system_error when the lock file cannot be opened or locked for another reason.
    static std::optional<DataFolderLock> TryAcquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& Folder() const { return folder; }

private:
    DataFolderLock(int lockFd, std::filesystem::path lockedFolder);

    int fd = -1;
    std::filesystem::path folder;
};

}  // namespace brindlemoor::services
