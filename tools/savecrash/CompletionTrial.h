#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace brindlemoor::tools {

// Where a completion trial kills the player's process.
enum class KillPoint {
    AfterCompletion,  // once the level counts as completed: its save is over
    AfterRequest,     // right after the completion asked for its save (the write may still run)
};

// What one completion trial found.
struct CompletionResult {
    std::int32_t lastCompleted = 0;  // the highest level reported completed before the kill
    std::int32_t lastRequested = 0;  // the highest level whose save was asked for
    std::int32_t found = 0;          // the level the save file holds as done (levelIndex - 1)
    bool lost = false;
    std::string problem;
    std::chrono::microseconds longestSave{0};  // from a completion's request to its save's end
};

// Forks a child that plays levels the way the game's completion does (the next levelIndex in the
// player's record, then UserData::Save(), the frame loop ticking until that save is over) and
// reports each request and each completed level on a pipe. After `completions` completions it kills
// the child with SIGKILL at `point` plus `killAfter`, then checks that the save file still holds
// every level reported completed (AfterRequest: the level whose save was just asked for, which
// measures the short window of the write itself).
CompletionResult RunCompletionTrial(const std::filesystem::path& dataDir, int completions, KillPoint point,
                                    std::chrono::microseconds killAfter);

}  // namespace brindlemoor::tools
