#pragma once

#include <string>
#include <system_error>

namespace brindlemoor::data {

// How one save ended, for its caller: the pause and quit paths tell from it whether the record
// reached the disk.
struct SaveResult {
    enum class Status {
        Saved,       // on disk and flushed
        NotFlushed,  // the new file replaced the old, but its folder could not be flushed: a power
                     // loss may still bring back the previous save
        Failed,      // nothing written; the old file is as it was
        Refused,     // nothing written: an unreadable save that could not be moved aside is kept
    };

    Status status = Status::Saved;
    std::string error;          // what went wrong; empty when saved
    std::error_code code = {};  // the system's error, when one caused it (say, the disk is full)

    bool ReachedDisk() const { return status == Status::Saved; }
};

}  // namespace brindlemoor::data
