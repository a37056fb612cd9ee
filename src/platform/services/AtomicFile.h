#pragma once

#include <filesystem>
#include <string_view>

namespace brindlemoor::services {

// Replaces `file` with `bytes` so that a crash or power loss leaves either the old content or the
// new, never a torn file: a temporary file in the same folder is written and flushed, renamed over
// `file`, and the folder is flushed. Throws std::system_error (the old file intact) on failure.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Like WriteFileAtomically, but only when `file` does not exist yet; returns false (and writes
// nothing) when it does, even if another process creates it at the same moment.
bool CreateFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace brindlemoor::services
