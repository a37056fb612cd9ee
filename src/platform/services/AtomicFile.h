#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace brindlemoor::services {

// The game's one file layer: every file it keeps (the save, its previous generation, the
// preferences, the device identifier) is read, replaced, kept aside and cleaned up here, through
// FileCalls::Current().

// What reading a whole file found.
struct FileRead {
    enum class Status {
        Read,
        Missing,
        NotAFile,  // a folder, FIFO, device or socket under the file's name
        TooLarge,  // over the reader's cap: no file the game writes is anywhere near it
        IoError,   // the disk failed to give the bytes; the file itself may be intact
    };

    Status status = Status::Missing;
    std::string bytes;         // the content, when Read
    std::string problem;       // what went wrong, in words for the log ("it is a folder, not a file")
    int attempts = 1;          // reads tried: more than one after an I/O error
    std::string firstProblem;  // after more than one attempt: what the first one met

    bool Ok() const { return status == Status::Read; }
};

// A read that meets an I/O error is tried again after each of these waits before the file is judged
// unreadable: a disk or card often fails once and then gives the bytes.
inline constexpr std::chrono::milliseconds ReadRetryWaits[] = {std::chrono::milliseconds(20),
                                                               std::chrono::milliseconds(100)};

// Reads the whole of `file` when it is a regular file (a symbolic link is followed) of at most
// `maxBytes`. Never blocks on a FIFO or a device and never holds more than `maxBytes` + 1 bytes.
// An I/O error is retried (ReadRetryWaits) before it is reported.
FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Thrown by the writes below when the new content did replace the old but the folder could not be
// flushed afterwards: the new file is in place, yet a power loss may still bring back the old one.
class FolderNotFlushed : public std::system_error {
public:
    using std::system_error::system_error;
};

// Replaces `file` with `bytes` so that a crash or power loss leaves either the old content or the
// new, never a torn file: a temporary file in the same folder ("<name>.tmp-*") is written and
// flushed, renamed over `file`, and the folder is flushed. Throws std::system_error (the old file
// intact) on failure, FolderNotFlushed as said above.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The same, and in the same step the file being replaced becomes `previous` (a hard link made
// before the rename), so at every moment at least one of the two holds a whole earlier content.
// On a file system without hard links the old file is renamed to `previous` instead, which for a
// moment leaves only `previous`: a reader must then look there.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         const std::filesystem::path& previous);

// Like WriteFileAtomically, but only when `file` does not exist yet; returns false (and writes
// nothing) when it does, even if another process creates it at the same moment.
bool CreateFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Creates `folder` with its missing ancestors, flushing the parent of each folder it creates, so a
// file written into it next survives a power loss with its folder. Throws std::system_error.
void CreateFoldersDurably(const std::filesystem::path& folder);

// Moves `file` (a file, a folder, anything) next to itself as "<name>.<label>-<UTC time>", never
// replacing anything, so what it holds is kept for a later rescue. Returns the new path; throws
// std::system_error when it cannot be moved.
std::filesystem::path KeepAside(const std::filesystem::path& file, std::string_view label);

// Deletes the temporary files of writes of `file` that a crash cut short; the file itself is whole.
// Call it only when no write of this file runs. Best effort: it never throws.
void RemoveUnfinishedWrites(const std::filesystem::path& file);

}  // namespace brindlemoor::services
