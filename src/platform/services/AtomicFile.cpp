#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <thread>

#include "platform/services/FileCalls.h"

namespace brindlemoor::services {
namespace {

constexpr const char* TemporaryInfix = ".tmp-";

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A name for a temporary file of `target`, unique enough that a clash only costs a retry.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string name = target.string() + TemporaryInfix;
    for (int i = 0; i < 8; ++i) {
        name += Letters[pick(random)];
    }
    return name;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// Flushes the folder's entries (a rename or a new name in it) to the disk.
int FlushFolder(FileCalls& calls, const std::filesystem::path& folder) {
    const int fd = calls.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const int result = calls.Fsync(fd);
    const int savedErrno = errno;
    calls.Close(fd);
    errno = savedErrno;
    return result;
}

void FlushFolderAfterRename(FileCalls& calls, const std::filesystem::path& file) {
    if (FlushFolder(calls, FolderOf(file)) != 0) {
        throw FolderNotFlushed(
            errno, std::generic_category(),
            "the new " + file.string() + " is in place, but its folder could not be flushed");
    }
}

// Closes the descriptor and removes the temporary file unless it was handed over.
class TempFile {
public:
    TempFile(FileCalls& fileCalls, const std::filesystem::path& target) : calls(fileCalls) {
        for (int attempt = 0; fd < 0; ++attempt) {
            path = TemporaryName(target);
            fd = calls.Open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && (errno != EEXIST || attempt >= 100)) {
                ThrowErrno("cannot create a temporary file for", target);
            }
        }
    }
    ~TempFile() {
        if (fd >= 0) {
            calls.Close(fd);
        }
        if (!keep) {
            calls.Unlink(path);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void WriteAndFlush(std::string_view bytes) {
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = calls.Write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                ThrowErrno("cannot write", path);
            }
            written += static_cast<std::size_t>(n);
        }
        if (calls.Fsync(fd) != 0) {
            ThrowErrno("cannot flush", path);
        }
        const int result = calls.Close(fd);
        fd = -1;
        if (result != 0) {
            ThrowErrno("cannot close", path);
        }
    }

    const std::filesystem::path& Path() const { return path; }
    void Keep() { keep = true; }

private:
    FileCalls& calls;
    int fd = -1;
    std::filesystem::path path;
    bool keep = false;
};

// Makes `previous` a second name of the current `file`, replacing the older `previous` in one
// rename, so there is no moment without a previous generation.
void KeepAsPrevious(FileCalls& calls, const std::filesystem::path& file,
                    const std::filesystem::path& previous) {
    std::filesystem::path link = TemporaryName(file);
    int result = calls.Link(file, link);
    for (int attempt = 0; result != 0 && errno == EEXIST && attempt < 100; ++attempt) {
        link = TemporaryName(file);
        result = calls.Link(file, link);
    }
    if (result == 0) {
        if (calls.Rename(link, previous) != 0) {
            const int savedErrno = errno;
            calls.Unlink(link);
            errno = savedErrno;
            ThrowErrno("cannot keep the previous generation as", previous);
        }
        return;
    }
    if (errno == ENOENT) {
        return;  // the first write: there is nothing to keep
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
        ThrowErrno("cannot keep the previous generation of", file);
    }
    // No hard links on this file system.
    if (calls.Rename(file, previous) != 0 && errno != ENOENT) {
        ThrowErrno("cannot keep the previous generation as", previous);
    }
}

void Replace(const std::filesystem::path& file, std::string_view bytes,
             const std::filesystem::path* previous) {
    FileCalls& calls = FileCalls::Current();
    TempFile temp(calls, file);
    temp.WriteAndFlush(bytes);
    if (previous != nullptr) {
        KeepAsPrevious(calls, file, *previous);
    }
    if (calls.Rename(temp.Path(), file) != 0) {
        ThrowErrno("cannot replace", file);
    }
    temp.Keep();
    FlushFolderAfterRename(calls, file);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a file";
    }
    return "it is not a regular file";
}

FileRead Problem(FileRead::Status status, std::string problem) {
    FileRead result;
    result.status = status;
    result.problem = std::move(problem);
    return result;
}

std::string TooLargeProblem(std::size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes, more than any such file holds";
}

FileRead ReadOnce(const std::filesystem::path& file, std::size_t maxBytes) {
    FileCalls& calls = FileCalls::Current();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = calls.Open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {  // ENOTDIR: a file where a folder of the path should be
            return Problem(FileRead::Status::Missing, "there is no such file");
        }
        if (errno == ENXIO) {
            return Problem(FileRead::Status::NotAFile, "it is not a regular file");
        }
        return Problem(FileRead::Status::IoError, std::string("cannot open it: ") + std::strerror(errno));
    }
    struct FdCloser {
        FileCalls& calls;
        int fd;
        ~FdCloser() { calls.Close(fd); }
    } closer{calls, fd};

    struct stat info {};
    if (calls.Fstat(fd, info) != 0) {
        return Problem(FileRead::Status::IoError, std::string("cannot examine it: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Problem(FileRead::Status::NotAFile, KindOf(info.st_mode));
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Problem(FileRead::Status::TooLarge, TooLargeProblem(maxBytes));
    }
    FileRead result;
    result.status = FileRead::Status::Read;
    // One byte more than the cap shows a file that grew past it while being read.
    result.bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
    std::size_t filled = 0;
    while (filled < result.bytes.size()) {
        const ssize_t n = calls.Read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Problem(FileRead::Status::IoError,
                           std::string("reading it failed: ") + std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
        if (filled == result.bytes.size() && filled <= maxBytes) {
            result.bytes.resize(std::min(filled * 2, maxBytes + 1));
        }
    }
    if (filled > maxBytes) {
        return Problem(FileRead::Status::TooLarge, TooLargeProblem(maxBytes));
    }
    result.bytes.resize(filled);
    return result;
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead read = ReadOnce(file, maxBytes);
    int attempts = 1;
    std::string firstProblem = read.problem;
    for (const std::chrono::milliseconds wait : ReadRetryWaits) {
        if (read.status != FileRead::Status::IoError) {
            break;
        }
        std::this_thread::sleep_for(wait);
        read = ReadOnce(file, maxBytes);
        ++attempts;
    }
    read.attempts = attempts;
    if (attempts > 1) {
        read.firstProblem = std::move(firstProblem);
    }
    return read;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    Replace(file, bytes, nullptr);
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         const std::filesystem::path& previous) {
    Replace(file, bytes, &previous);
}

bool CreateFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    FileCalls& calls = FileCalls::Current();
    TempFile temp(calls, file);
    temp.WriteAndFlush(bytes);
    // link() refuses to replace an existing file, so of two racing creators exactly one wins.
    if (calls.Link(temp.Path(), file) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        ThrowErrno("cannot create", file);
    }
    FlushFolderAfterRename(calls, file);
    return true;
}

void CreateFoldersDurably(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) {
        return;
    }
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        CreateFoldersDurably(folder.parent_path());
    }
    FileCalls& calls = FileCalls::Current();
    if (calls.Mkdir(folder, 0755) != 0) {
        if (errno == EEXIST && std::filesystem::is_directory(folder, error)) {
            return;  // made by someone else meanwhile
        }
        ThrowErrno("cannot create the folder", folder);
    }
    if (FlushFolder(calls, FolderOf(folder)) != 0) {
        ThrowErrno("cannot flush the folder that holds", folder);
    }
}

std::filesystem::path KeepAside(const std::filesystem::path& file, std::string_view label) {
    FileCalls& calls = FileCalls::Current();
    const std::string base = file.string() + "." + std::string(label) + "-" + UtcStamp();
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        int result = calls.RenameNoReplace(file, target);
        if (result != 0 && errno == EINVAL) {
            // A file system without a renaming that never replaces: link() never replaces either.
            result = calls.Link(file, target);
            if (result == 0 && calls.Unlink(file) != 0) {
                const int savedErrno = errno;
                calls.Unlink(target);
                errno = savedErrno;
                ThrowErrno("cannot move aside", file);
            }
        }
        if (result == 0) {
            // The move is done either way: should a power loss undo it, the next load finds the
            // same file under its old name and moves it aside again.
            FlushFolder(calls, FolderOf(file));
            return target;
        }
        if (errno != EEXIST || attempt >= 100) {
            ThrowErrno("cannot move aside", file);
        }
    }
}

void RemoveUnfinishedWrites(const std::filesystem::path& file) {
    FileCalls& calls = FileCalls::Current();
    const std::string prefix = file.filename().string() + TemporaryInfix;
    std::error_code error;
    std::filesystem::directory_iterator entry(FolderOf(file), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix)) {
            calls.Unlink(entry->path());
        }
    }
}

}  // namespace brindlemoor::services
