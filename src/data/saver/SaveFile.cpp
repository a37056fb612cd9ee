#include "data/saver/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "data/saver/EncryptionUtils.h"
#include "platform/services/AtomicFile.h"

namespace brindlemoor::data {
namespace {

std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void FlushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<crypto::Bytes> SaveFile::ReadAndDecrypt(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "cannot open the file";
        return std::nullopt;
    }
    crypto::Bytes cipher((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    crypto::DecryptResult result = EncryptionUtils::Decrypt(cipher);
    if (!result.Ok()) {
        error = "cannot decrypt: " + result.error;
        return std::nullopt;
    }
    return std::move(result.plain);
}

void SaveFile::EncryptAndWrite(std::span<const std::uint8_t> plain, const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    const crypto::Bytes cipher = EncryptionUtils::Encrypt(plain);
    services::WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()));
}

std::filesystem::path SaveFile::KeepUnreadable(const std::filesystem::path& file) {
    const std::string base = file.string() + ".unreadable-" + UtcStamp();
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // link() never replaces an existing file, unlike rename().
        if (::link(file.c_str(), target.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) {
                const int error = errno;
                ::unlink(target.c_str());
                throw std::system_error(error, std::generic_category(), "cannot move aside " + file.string());
            }
            FlushFolder(file.parent_path());
            return target;
        }
        if (errno != EEXIST || attempt >= 100) {
            throw std::system_error(errno, std::generic_category(), "cannot move aside " + file.string());
        }
    }
}

void SaveFile::RemoveUnfinishedWrites(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code error;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // Best effort: a folder that cannot be listed must not fail the load that called this.
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (entry->path().filename().string().rfind(prefix, 0) == 0) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

}  // namespace brindlemoor::data
