#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/services/DataFolderLock.h"

namespace brindlemoor::testing {

// Another process (a forked child, as a running game would be) holding the lock of a data folder
// until this object ends. The child uses the system calls alone, not the test's file layer.
class OtherProcessLock {
public:
    explicit OtherProcessLock(const std::filesystem::path& folder) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            throw std::runtime_error("cannot create a pipe");
        }
        child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const std::filesystem::path file = folder / services::DataFolderLock::FileName;
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t sent = ::write(ready[1], &locked, 1);
            char byte = 0;
            [[maybe_unused]] const ssize_t got = ::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        char locked = 'n';
        const bool told = ::read(ready[0], &locked, 1) == 1;
        ::close(ready[0]);
        if (!told || locked != 'y') {
            throw std::runtime_error("the other process could not take the lock");
        }
    }
    ~OtherProcessLock() {
        ::close(release[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;

private:
    pid_t child = -1;
    int release[2] = {-1, -1};
};

}  // namespace brindlemoor::testing
