#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/crypto/Crypto.h"

namespace brindlemoor::data {

// The save file on disk: exactly the cipher text of the encoded record, nothing else.
class SaveFile {
public:
    // The decrypted bytes of an existing file, or none with the reason in `error` (the file could
    // not be read, or it does not decrypt: damaged, truncated, or from another device).
    static std::optional<crypto::Bytes> ReadAndDecrypt(const std::filesystem::path& file, std::string& error);

    // Encrypts `plain` and replaces `file` with it atomically (temporary file, flush, rename, flush
    // of the folder), creating missing folders. Throws on failure, leaving the old file intact.
    static void EncryptAndWrite(std::span<const std::uint8_t> plain, const std::filesystem::path& file);

    // Moves a file that cannot be loaded next to itself as "<name>.unreadable-<UTC time>", never
    // replacing anything, so the player's data is kept for a later rescue. Returns the new path;
    // throws std::system_error when it cannot be moved.
    static std::filesystem::path KeepUnreadable(const std::filesystem::path& file);

    // Deletes the temporary files ("<name>.tmp-*") of writes of `file` that a crash cut short; the
    // file itself is whole. Called before a load, when no write of this file runs.
    static void RemoveUnfinishedWrites(const std::filesystem::path& file);
};

}  // namespace brindlemoor::data
