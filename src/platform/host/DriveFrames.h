#pragma once

#include <functional>

namespace brindlemoor::host {

// Runs a program's frames: `frame` until it returns false, then `finish`, whose result is the
// program's exit status. On a desktop this blocks and returns that status. In a browser each frame
// is one call of the browser's animation callback: this never returns (the caller's locals live
// on, their destructors never run) and the program exits with the status after the last frame.
int DriveFrames(std::function<bool()> frame, std::function<int()> finish);

}  // namespace brindlemoor::host
