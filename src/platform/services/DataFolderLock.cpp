#include "platform/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/services/FileCalls.h"

namespace brindlemoor::services {
namespace {

bool IsReadOnlyError(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

// The lock file opened for writing, else for reading where the folder may not be written, else the
// folder itself where a read-only folder has no lock file. -1 with errno set when none can be opened.
int OpenLockTarget(FileCalls& calls, const std::filesystem::path& folder, bool& readOnly) {
    const std::filesystem::path file = folder / DataFolderLock::FileName;
    readOnly = false;
    int fd = calls.Open(file, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 || !IsReadOnlyError(errno)) {
        return fd;
    }
    readOnly = true;
    fd = calls.Open(file, O_RDONLY | O_CLOEXEC, 0);
    if (fd >= 0 || errno != ENOENT) {
        return fd;
    }
    return calls.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
}

}  // namespace

DataFolderBusy::DataFolderBusy(const std::filesystem::path& lockedFolder)
    : std::runtime_error("another Brindlemoor is already running with the data folder " +
                         lockedFolder.string()),
      folder(lockedFolder) {}

std::optional<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
    FileCalls& calls = FileCalls::Current();
    bool readOnly = false;
    const int fd = OpenLockTarget(calls, folder, readOnly);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot open the lock file " + (folder / FileName).string());
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int savedErrno = errno;
        calls.Close(fd);
        if (savedErrno == EWOULDBLOCK) {
            return std::nullopt;
        }
        throw std::system_error(savedErrno, std::generic_category(),
                                "cannot lock " + (folder / FileName).string());
    }
    return DataFolderLock(fd, folder, readOnly);
}

std::shared_ptr<const DataFolderLock> DataFolderLock::Hold(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::weak_ptr<const DataFolderLock>> held;
    std::error_code ignored;
    const std::filesystem::path key = std::filesystem::weakly_canonical(folder, ignored);
    std::lock_guard lock(mutex);
    std::weak_ptr<const DataFolderLock>& entry = held[key.empty() ? folder : key];
    if (auto existing = entry.lock()) {
        return existing;
    }
    std::optional<DataFolderLock> acquired = TryAcquire(folder);
    if (!acquired) {
        throw DataFolderBusy(folder);
    }
    auto shared = std::make_shared<const DataFolderLock>(std::move(*acquired));
    entry = shared;
    return shared;
}

DataFolderLock::DataFolderLock(int lockFd, std::filesystem::path lockedFolder, bool readOnlyFolder)
    : fd(lockFd), folder(std::move(lockedFolder)), readOnly(readOnlyFolder) {}

// Closed by the system call itself: a lock held by a static store ends after the file layer's own
// statics are gone.
DataFolderLock::~DataFolderLock() {
    if (fd >= 0) {
        ::close(fd);  // closing the last descriptor of the lock releases it
    }
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), folder(std::move(other.folder)), readOnly(other.readOnly) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = std::exchange(other.fd, -1);
        folder = std::move(other.folder);
        readOnly = other.readOnly;
    }
    return *this;
}

}  // namespace brindlemoor::services
