#include "platform/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace brindlemoor::services {

std::optional<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open the lock file " + file.string());
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int savedErrno = errno;
        ::close(fd);
        if (savedErrno == EWOULDBLOCK) {
            return std::nullopt;
        }
        throw std::system_error(savedErrno, std::generic_category(), "cannot lock " + file.string());
    }
    return DataFolderLock(fd, folder);
}

DataFolderLock::DataFolderLock(int lockFd, std::filesystem::path lockedFolder)
    : fd(lockFd), folder(std::move(lockedFolder)) {}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) {
        ::close(fd);  // closing the last descriptor of the lock releases it
    }
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), folder(std::move(other.folder)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = std::exchange(other.fd, -1);
        folder = std::move(other.folder);
    }
    return *this;
}

}  // namespace brindlemoor::services
