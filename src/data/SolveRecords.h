#pragma once

#include "data/UserData.h"

namespace brindlemoor::data {

// A solve without undos, hints, extra bottles, skips or rewinds.
bool IsCleanSolve(const UserData::LevelSolveData& solve);

// Keeps `solve` as the record of its level, in place of an earlier one; the list stays in level order.
void PutLevelSolve(UserData::SaveData& record, const UserData::LevelSolveData& solve);

// What the main screen shows of the player's solves.
struct SolveSummary {
    int levelsCompleted = 0;
    int atMinimum = 0;      // solves in the fewest pours possible
    int currentStreak = 0;  // clean solves of the latest levels, one after the other
    int bestStreak = 0;
};

// Levels completed are those before the level to play, also the ones completed before solves were
// kept; a streak runs over levels that follow one another, so a level without a record ends one.
SolveSummary SummariseSolves(const UserData::SaveData& record);

}  // namespace brindlemoor::data
