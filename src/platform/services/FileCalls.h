#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace brindlemoor::services {

// The system calls the game's file layer (AtomicFile) makes, behind one interface so that a test
// can make any of them fail the way a bad disk does (EIO on a read, on the flush of a folder...).
// Each returns what the system call returns and leaves errno as it sets it.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int Open(const std::filesystem::path& path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t size);
    virtual int Fstat(int fd, struct stat& info);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Like Rename, but fails with EEXIST rather than replace `to`.
    virtual int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int Unlink(const std::filesystem::path& path);
    virtual int Mkdir(const std::filesystem::path& path, mode_t mode);

    // The calls in use: the system's, unless a ScopedFileCalls is installed.
    static FileCalls& Current();
};

// Installs other calls for its lifetime; install before, and end after, any file work that should
// use them.
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(FileCalls& calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls* previous;
};

}  // namespace brindlemoor::services
