#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace brindlemoor::services {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Closes the descriptor and removes the temporary file unless it was handed over.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& target) {
        std::string pattern = target.string() + ".tmp-XXXXXX";
        fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            ThrowErrno("cannot create a temporary file for", target);
        }
        path = pattern;
    }
    ~TempFile() {
        if (fd >= 0) {
            ::close(fd);
        }
        if (!keep) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void WriteAndFlush(std::string_view bytes) {
        std::size_t written = 0;
        while (written < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                ThrowErrno("cannot write", path);
            }
            written += static_cast<std::size_t>(n);
        }
        if (::fsync(fd) != 0) {
            ThrowErrno("cannot flush", path);
        }
        int result = ::close(fd);
        fd = -1;
        if (result != 0) {
            ThrowErrno("cannot close", path);
        }
    }

    const std::filesystem::path& Path() const { return path; }
    void Keep() { keep = true; }

private:
    int fd = -1;
    std::filesystem::path path;
    bool keep = false;
};

void FlushFolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        ThrowErrno("cannot open folder", folder);
    }
    int result = ::fsync(fd);
    int savedErrno = errno;
    ::close(fd);
    if (result != 0) {
        errno = savedErrno;
        ThrowErrno("cannot flush folder", folder);
    }
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    TempFile temp(file);
    temp.WriteAndFlush(bytes);
    if (::rename(temp.Path().c_str(), file.c_str()) != 0) {
        ThrowErrno("cannot replace", file);
    }
    temp.Keep();
    FlushFolderOf(file);
}

bool CreateFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    TempFile temp(file);
    temp.WriteAndFlush(bytes);
    // link() refuses to replace an existing file, so of two racing creators exactly one wins.
    if (::link(temp.Path().c_str(), file.c_str()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        ThrowErrno("cannot create", file);
    }
    FlushFolderOf(file);
    return true;
}

}  // namespace brindlemoor::services
