#include "platform/services/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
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

int FileCalls::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int FileCalls::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::link(from.c_str(), to.c_str());
}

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
