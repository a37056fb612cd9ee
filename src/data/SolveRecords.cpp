/*
 * Keeps one solve per level in a sorted list and derives the player's totals and streaks from it.
 * SummariseSolves goes through the list once and relies on the level order that PutLevelSolve
 * maintains.
 */
#include "data/SolveRecords.h"

#include <algorithm>

namespace brindlemoor::data {

bool IsCleanSolve(const UserData::LevelSolveData& solve) {
    return solve.undos == 0 && solve.hints == 0 && solve.extraBottles == 0 && solve.skips == 0 &&
           solve.rewinds == 0;
}

void PutLevelSolve(UserData::SaveData& record, const UserData::LevelSolveData& solve) {
    if (!record.levelSolves) {
        record.levelSolves = std::make_shared<UserData::SaveData::SolveList>();
    }
    UserData::SaveData::SolveList& solves = *record.levelSolves;
    // Finds the first solve whose level is not lower: with levels 1 and 4 kept, level 3 goes in
    // before 4, while a second 4 overwrites the first.
    const auto at = std::lower_bound(
        solves.begin(), solves.end(), solve.level,
        [](const UserData::LevelSolveData& kept, std::int32_t level) { return kept.level < level; });
    if (at != solves.end() && at->level == solve.level) {
        *at = solve;
    } else {
        solves.insert(at, solve);
    }
}

SolveSummary SummariseSolves(const UserData::SaveData& record) {
    SolveSummary summary;
    if (record.gameplay) {
        // A levelIndex of 0 would give -1, hence the floor.
        summary.levelsCompleted = std::max(0, record.gameplay->levelIndex - 1);
    }
    if (!record.levelSolves) {
        return summary;
    }
    int streak = 0;
    std::int32_t previousLevel = 0;
    for (const UserData::LevelSolveData& solve : *record.levelSolves) {
        summary.atMinimum += solve.atMinimum ? 1 : 0;
        // Clean solves of levels 1, 2 and 4 give streaks of 1, 2 and 1: the gap starts a new run,
        // so the best is 2 and the current 1. A solve that is not clean sets the streak to 0.
        const bool follows = streak > 0 && solve.level == previousLevel + 1;
        streak = IsCleanSolve(solve) ? (follows ? streak + 1 : 1) : 0;
        summary.bestStreak = std::max(summary.bestStreak, streak);
        previousLevel = solve.level;
    }
    summary.currentStreak = streak;
    return summary;
}

}  // namespace brindlemoor::data
