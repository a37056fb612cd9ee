#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brindlemoor::services {

// Thrown when another process holds the lock of a data folder.
class DataFolderBusy : public std::runtime_error {
public:
    explicit DataFolderBusy(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path folder;
};

// One game per data folder: while it lives, an exclusive advisory lock (flock) on the file
// "brindlemoor.lock" in the folder keeps every other game and save-writing tool off it. The system
// releases the lock when the process ends in any way, a crash included, so it never goes stale.
// A process started from this one by fork shares the lock; one started by exec does not get it.
//
// Every store that writes a data folder (the saver, the preferences, the device identifier) holds
// it through Hold(), so a tool that forgets to take it cannot write beside a running game.
class DataFolderLock {
public:
    static constexpr const char* FileName = "brindlemoor.lock";

    // The lock, or none when another process (or another lock in this one) holds it. In a folder this
    // process may not write (a read-only mount), the lock file is opened for reading, or the folder
    // itself is locked when there is no lock file; ReadOnly() then tells so. Throws
    // std::system_error when the lock cannot be taken for another reason (no such folder).
    static std::optional<DataFolderLock> TryAcquire(const std::filesystem::path& folder);

    // This process's lock of `folder`, shared by everyone in the process who holds it and released
    // with the last holder. Throws DataFolderBusy when another process holds it, std::system_error as
    // TryAcquire does.
    static std::shared_ptr<const DataFolderLock> Hold(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& Folder() const { return folder; }
    // The folder could not be opened for writing: nothing the game saves there will reach the disk.
    bool ReadOnly() const { return readOnly; }

private:
    DataFolderLock(int lockFd, std::filesystem::path lockedFolder, bool readOnlyFolder);

    int fd = -1;
    std::filesystem::path folder;
    bool readOnly = false;
};

}  // namespace brindlemoor::services
