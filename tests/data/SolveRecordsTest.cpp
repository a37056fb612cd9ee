/*
 * Checks the rules for per-level solve records on plain in-memory data: which solves count as
 * clean, how a record enters the list and how the list is summed up. Two small builders make the
 * solves, and a table of cases covers the summary.
 */
#include "data/SolveRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemoor::data {
namespace {

using Solve = UserData::LevelSolveData;

// Minimum pours and the minimum flag are set separately: Clean(1) has 10 of 10 pours yet does not
// count as at the minimum.
Solve Clean(int level, bool atMinimum = false) {
    Solve solve;
    solve.level = level;
    solve.pours = 10;
    solve.fewestPours = 10;
    solve.atMinimum = atMinimum;
    return solve;
}

// The member pointer chooses the counter to raise, and a single use is enough to spoil a solve.
Solve Helped(int level, int Solve::*helper) {
    Solve solve = Clean(level);
    solve.*helper = 1;
    return solve;
}

TEST(DataSolveRecords, EachHelperMakesASolveUnclean) {
    EXPECT_TRUE(IsCleanSolve(Clean(1)));
    // A new kind of helper is covered only once it is added to this list.
    for (int Solve::*helper :
         {&Solve::undos, &Solve::hints, &Solve::extraBottles, &Solve::skips, &Solve::rewinds}) {
        EXPECT_FALSE(IsCleanSolve(Helped(1, helper)));
    }
}

TEST(DataSolveRecords, ASolveReplacesItsLevelsRecordAndTheListStaysInLevelOrder) {
    UserData::SaveData record;
    // Put in out of order, so the sorted result has to come from PutLevelSolve.
    for (const int level : {3, 1, 2}) {
        PutLevelSolve(record, Clean(level));
    }
    Solve again = Clean(2);
    again.pours = 7;
    PutLevelSolve(record, again);
    std::vector<int> levels;
    for (const Solve& solve : *record.levelSolves) {
        levels.push_back(solve.level);
    }
    // Three entries after four puts show that level 2 was replaced and not added twice; it sits at
    // index 1 with its new 7 pours.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((*record.levelSolves)[1].pours, 7);

    UserData::SaveData older;
    older.levelSolves = nullptr;  // a record read from a file without solves, before its repair
    PutLevelSolve(older, Clean(5));
    ASSERT_EQ(older.levelSolves->size(), 1u);
}

TEST(DataSolveRecords, TheSummaryCountsLevelsMinimaAndStreaksOfCleanSolvesOnFollowingLevels) {
    // Completed levels come from the level index minus one, with or without records: 37 gives 36.
    // In the last case levels 4 and 5 make a streak of 2, the gap at 6 ends it and 7 starts again,
    // so the current streak is 1 and the best 2. A helped last solve leaves the current streak at
    // 0.
    const struct {
        const char* name;
        int levelIndex;
        std::vector<Solve> solves;
        SolveSummary expected;
    } cases[] = {
        {"a new player", 1, {}, {0, 0, 0, 0}},
        {"an older save: levels without records", 37, {}, {36, 0, 0, 0}},
        {"three clean, one at the minimum", 4, {Clean(1), Clean(2, true), Clean(3)}, {3, 1, 3, 3}},
        {"a hint ends the streak", 5, {Clean(1), Clean(2), Helped(3, &Solve::hints), Clean(4)}, {4, 0, 1, 2}},
        {"the last solve was helped", 4, {Clean(1), Clean(2), Helped(3, &Solve::rewinds)}, {3, 0, 0, 2}},
        {"a level without a record ends the streak", 8, {Clean(4), Clean(5), Clean(7, true)}, {7, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        UserData::SaveData record;
        record.gameplay->levelIndex = c.levelIndex;
        *record.levelSolves = c.solves;
        const SolveSummary summary = SummariseSolves(record);
        EXPECT_EQ(summary.levelsCompleted, c.expected.levelsCompleted);
        EXPECT_EQ(summary.atMinimum, c.expected.atMinimum);
        EXPECT_EQ(summary.currentStreak, c.expected.currentStreak);
        EXPECT_EQ(summary.bestStreak, c.expected.bestStreak);
    }
}

}  // namespace
}  // namespace brindlemoor::data
