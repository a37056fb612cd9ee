#pragma once

#include <fcntl.h>
#include <atomic>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/FileCalls.h"

namespace brindlemoor::testing {

// The system's file calls, except those a test told to fail the way a bad disk does; it also counts
// the files replaced. Install it with services::ScopedFileCalls. Thread-safe.
class FaultyFileCalls : public services::FileCalls {
public:
    // OpenForWriting: an open that asks for write access.
    enum class Call { Open, OpenForWriting, Read, Fsync, Rename, RenameNoReplace, Link, Mkdir };

    // From now on, every `call` on a path ending with `pathEnd` fails with `error`; with `times`,
    // only the next `times` such calls do.
    void Fail(Call call, std::string pathEnd, int error, int times = -1) {
        std::lock_guard lock(mutex);
        faults.push_back({call, std::move(pathEnd), error, times});
    }
    void Heal() {
        std::lock_guard lock(mutex);
        faults.clear();
    }

    // Temporary files renamed onto the file they replace: one per completed write.
    int Replacements() const { return replacements.load(); }
    // Folders flushed, by path.
    int FolderFlushes(const std::filesystem::path& folder) const {
        std::lock_guard lock(mutex);
        const auto found = flushedFolders.find(folder.lexically_normal().string());
        return found == flushedFolders.end() ? 0 : found->second;
    }

    int Open(const std::filesystem::path& path, int flags, mode_t mode) override {
        const bool writing = (flags & (O_WRONLY | O_RDWR)) != 0;
        if (Injected(Call::Open, path.string()) ||
            (writing && Injected(Call::OpenForWriting, path.string()))) {
            return -1;
        }
        const int fd = FileCalls::Open(path, flags, mode);
        if (fd >= 0) {
            std::lock_guard lock(mutex);
            openPaths[fd] = path.string();
        }
        return fd;
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        return Injected(Call::Read, PathOf(fd)) ? -1 : FileCalls::Read(fd, buffer, size);
    }
    int Fsync(int fd) override {
        const std::string path = PathOf(fd);
        if (Injected(Call::Fsync, path)) {
            return -1;
        }
        const int result = FileCalls::Fsync(fd);
        std::error_code error;
        if (result == 0 && std::filesystem::is_directory(path, error)) {
            std::lock_guard lock(mutex);
            ++flushedFolders[std::filesystem::path(path).lexically_normal().string()];
        }
        return result;
    }
    int Close(int fd) override {
        {
            std::lock_guard lock(mutex);
            openPaths.erase(fd);
        }
        return FileCalls::Close(fd);
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (Injected(Call::Rename, to.string())) {
            return -1;
        }
        const int result = FileCalls::Rename(from, to);
        if (result == 0 && from.string().find(".tmp-") != std::string::npos &&
            !to.string().ends_with(".previous")) {
            ++replacements;
        }
        return result;
    }
    int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Injected(Call::RenameNoReplace, from.string()) ? -1 : FileCalls::RenameNoReplace(from, to);
    }
    int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Injected(Call::Link, from.string()) ? -1 : FileCalls::Link(from, to);
    }
    int Mkdir(const std::filesystem::path& path, mode_t mode) override {
        return Injected(Call::Mkdir, path.string()) ? -1 : FileCalls::Mkdir(path, mode);
    }

private:
    struct Fault {
        Call call;
        std::string pathEnd;
        int error;
        int timesLeft;  // -1: always
    };

    bool Injected(Call call, const std::string& path) {
        std::lock_guard lock(mutex);
        for (Fault& fault : faults) {
            if (fault.call == call && path.ends_with(fault.pathEnd) && fault.timesLeft != 0) {
                if (fault.timesLeft > 0) {
                    --fault.timesLeft;
                }
                errno = fault.error;
                return true;
            }
        }
        return false;
    }
    std::string PathOf(int fd) const {
        std::lock_guard lock(mutex);
        const auto found = openPaths.find(fd);
        return found == openPaths.end() ? std::string() : found->second;
    }

    mutable std::mutex mutex;
    std::vector<Fault> faults;
    std::map<int, std::string> openPaths;
    std::map<std::string, int> flushedFolders;
    std::atomic<int> replacements = 0;
};

}  // namespace brindlemoor::testing
