#pragma once

#include <filesystem>
#include <optional>

#include "app/ScenarioScript.h"
#include "puzzle/LevelCode.h"

namespace brindlemoor::app {

struct GameOptions {
    bool headless = false;
    int frames = 0;  // 0: until the window is closed, or the automatic play is done (headless: 120)
    std::optional<std::filesystem::path> screenshot;
    int autoplay = 0;  // levels to play by simulated taps; 0: the player plays
    // The data folder cannot be written (a read-only mount): the player is told from the start.
    std::optional<std::filesystem::path> readOnlyDataFolder;
    const ScenarioScript* script = nullptr;  // a scenario to play instead, ending the run with its result
    // A board to open once the launch is over, instead of the main screen (automatic play starts on it).
    std::optional<puzzle::LevelCode> play;
    // The date of the daily puzzle, instead of the local date (for runs that repeat).
    std::optional<puzzle::CalendarDate> today;
};

// The exit status of a game whose progress did not reach the disk at its end.
inline constexpr int ProgressNotSavedExitCode = 3;

// Opens the game on its launch screen, which gives way to the main screen, and runs it. A launch that
// fails shows why in a window; headless or with `autoplay` it prints why and returns 1. With
// `autoplay` it taps Play and plays that many levels itself,
// prints "autoplay: N levels completed" and returns 0 only when all were; a screenshot is then taken
// in the middle of the first pour, otherwise of the last frame. A headless or automatic game whose
// progress did not reach the disk at its end says so and returns ProgressNotSavedExitCode; in a
// window the player sees a notice (SaveFailureNotice) as soon as a save fails. With a script it returns the
// script's result (see ScenarioRunner).
int RunGame(const std::filesystem::path& assets, const GameOptions& options);

}  // namespace brindlemoor::app
