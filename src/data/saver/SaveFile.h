#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace brindlemoor::data {

// The save file on disk, exactly the cipher text of the encoded record, in two generations: the
// newest "<name>" and the one it replaced, "<name>.previous". All file work goes through the file
// layer of services/AtomicFile.
class SaveFile {
public:
    // A whole merge board with every skin unlocked encodes to well under 2 KB; a file over this cap is
    // not a save and is never read into memory.
    static constexpr std::size_t MaxBytes = 1 << 20;

    static std::filesystem::path PreviousGeneration(const std::filesystem::path& file);

    // What reading one generation found.
    struct Read {
        std::optional<crypto::Bytes> plain;  // the decrypted bytes
        bool missing = false;                // there is no such file
        std::string error;                   // why there are no bytes
        std::string note;                    // a read that failed before it succeeded, for the log
    };
    static Read ReadAndDecrypt(const std::filesystem::path& file);

    // What a load found; `decode` (given to LoadNewestReadable) has the record, if any.
    struct Load {
        bool missing = false;             // no generation exists
        bool keptAside = true;            // false: an unreadable generation could not be moved aside
        std::vector<std::string> errors;  // for the error log: what was unreadable, where it went
    };
    // Takes decrypted bytes; throws when they are not a record.
    using Decoder = std::function<void(std::span<const std::uint8_t>)>;

    // Removes writes a crash cut short, then reads the newest generation with `decode`, or the
    // previous one when the newest is missing or unreadable; when the newest loads, the previous one
    // is still read with `check`, so that a damaged one is reported. An unreadable generation is
    // moved aside as "<name>.unreadable-<UTC time>" (never replacing anything). The errors say which
    // generation was used and why. Call it only when no write of this file runs.
    static Load LoadNewestReadable(const std::filesystem::path& file, const Decoder& decode,
                                   const Decoder& check);

    // Encrypts `plain` and replaces `file` with it atomically, the replaced file becoming the
    // previous generation in the same step; creates missing folders. Throws std::system_error (the
    // old file intact) or services::FolderNotFlushed (the new file in place, not yet durable).
    static void EncryptAndWrite(std::span<const std::uint8_t> plain, const std::filesystem::path& file);
};

}  // namespace brindlemoor::data
