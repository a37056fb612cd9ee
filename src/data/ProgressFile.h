#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/UserData.h"

namespace brindlemoor::data {

// A progress file that cannot be imported: not one at all, damaged, of a newer version, or holding
// a record the game would never write. The message says which, for the player.
class ProgressFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's record in a portable file, so progress moves to another device: the save file is
// encrypted with a key of this device, this one is not. It is a JSON text:
//   {"format": "brindlemoor-progress", "version": 1, "record": {...}, "sha256": "<hex>"}
// where "record" holds the record's fields by their stored names and "sha256" is the SHA-256 of
// the compact text of "record" (keys sorted). The hash is no secret: it catches a damaged or cut
// file, and the format name a foreign one.
class ProgressFile {
public:
    static constexpr const char* Format = "brindlemoor-progress";
    static constexpr int Version = 1;
    // A record encodes to a few KB; anything far larger is not a progress file.
    static constexpr std::size_t MaxBytes = 1 << 20;
    // Where the game writes and looks for progress files, below the data folder.
    static constexpr const char* ExportsFolder = "exports";

    static std::string Write(const UserData::SaveData& record);
    // The record of a progress file, checked: throws ProgressFileError.
    static UserData::SaveData Read(std::string_view text);

    // Writes the file atomically; throws std::system_error.
    static void Export(const UserData::SaveData& record, const std::filesystem::path& file);
    // Throws ProgressFileError, also when the file cannot be read.
    static UserData::SaveData Import(const std::filesystem::path& file);

    // A new file name for an export made now, e.g. "progress-20261225-171300.json".
    static std::string NewFileName();
    // The newest progress file of `folder`; none when there is none.
    static std::optional<std::filesystem::path> Newest(const std::filesystem::path& folder);
};

}  // namespace brindlemoor::data
