#include "platform/services/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace brindlemoor::services {
namespace {

std::atomic<FileCalls*>& Installed() {
    static FileCalls systemCalls;
    static std::atomic<FileCalls*> installed{&systemCalls};
    return installed;
}

}  // namespace

int FileCalls::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}

ssize_t FileCalls::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t FileCalls::Write(int fd, const void* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}

int FileCalls::Fstat(int fd, struct stat& info) {
    return ::fstat(fd, &info);
}

int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Close(int fd) {
    return ::close(fd);
}

int FileCalls::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

#ifdef __EMSCRIPTEN__

// The browser's file system has neither a renaming that never replaces nor hard links. One game alone
// uses a data folder there (the page holds a lock on it), so a rename after a check and a copy that
// refuses an existing target keep the same promises.

int FileCalls::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

int FileCalls::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int source = ::open(from.c_str(), O_RDONLY);
    if (source < 0) {
        return -1;
    }
    const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (target < 0) {
        const int savedErrno = errno;
        ::close(source);
        errno = savedErrno;
        return -1;
    }
    char buffer[16384];
    ssize_t count = 0;
    bool copied = true;
    while ((count = ::read(source, buffer, sizeof buffer)) != 0) {
        if (count < 0 || ::write(target, buffer, static_cast<std::size_t>(count)) != count) {
            copied = false;
            break;
        }
    }
    const int savedErrno = errno;
    ::close(source);
    if (::close(target) != 0) {
        copied = false;
    }
    if (!copied) {
        ::unlink(to.c_str());
        errno = savedErrno != 0 ? savedErrno : EIO;
        return -1;
    }
    return 0;
}

#else

int FileCalls::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int FileCalls::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::link(from.c_str(), to.c_str());
}

#endif

int FileCalls::Unlink(const std::filesystem::path& path) {
    return ::unlink(path.c_str());
}

int FileCalls::Mkdir(const std::filesystem::path& path, mode_t mode) {
    return ::mkdir(path.c_str(), mode);
}

FileCalls& FileCalls::Current() {
    return *Installed().load();
}

ScopedFileCalls::ScopedFileCalls(FileCalls& calls) : previous(Installed().exchange(&calls)) {}

ScopedFileCalls::~ScopedFileCalls() {
    Installed().store(previous);
}

}  // namespace brindlemoor::services
