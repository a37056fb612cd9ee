/*
 * Plays levels to the win and checks the entry the tally writes into the user data: pours, the
 * fewest possible pours, and the counts of undos, hints, extra bottles, skips and rewinds. The
 * fixture puts the tally on the manager's object and counts its recordings. A test starts a level,
 * plays a line by taps or by the level's own playback, and then calls Recorded, which waits for
 * the next recording and reads the stored entry.
 */
#include "level/SolveTally.h"

#include <functional>
#include <string>
#include <vector>

#include "level/LevelMinimum.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/GlassDataUnit.h"

namespace brindlemoor::level::testing {
namespace {

using Data = puzzle::History::Data;
using Solve = data::UserData::LevelSolveData;

// The level scene with the search of the fewest pours and the tally beside the level controller.
class SolveTallyTest : public LevelPlayFixture {
protected:
    // The subscription only counts; Recorded compares this count with recordingsSeen to tell a new
    // solve from one already read.
    void AddToScene(engine::Scene&) override {
        tally = &SolveTally::AddTo(manager->GameObject());
        subscriptions.push_back(tally->OnSolveRecorded().Subscribe([this](const Solve&) { ++recordings; }));
    }

    // Waits for a solve recorded since the last call and returns the record's entry for level `number`.
    Solve Recorded(int number) {
        // A solve recorded before this call also ends the wait, so the call may come late. The
        // check is an EXPECT because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(RunUntil([&] { return recordings > recordingsSeen; }));
        recordingsSeen = recordings;
        EXPECT_EQ(tally->LastSolve()->level, number);
        for (const Solve& solve : *userData->Data()->levelSolves) {
            if (solve.level == number) {
                return solve;
            }
        }
        // The failure is not fatal, so an empty entry is returned and the caller's own checks
        // still run.
        ADD_FAILURE() << "no record of level " << number;
        return {};
    }

    // The fewest pours from the level's start, by a search of the test's own.
    int Fewest() const {
        // Searches the board as it stands now, so the result is the level's minimum only if this
        // is called before the first pour.
        puzzle::ExactSolver solver;
        return static_cast<int>(
            solver.MinimumPours(puzzle::ToModelBoard(manager->InstancesToData())).line.size());
    }

    SolveTally* tally = nullptr;
    int recordings = 0;
    int recordingsSeen = 0;
};

TEST_F(SolveTallyTest, ASolveByTheStoredSolutionAndOneByAShortestLineAreRecordedWithTheFewestPours) {
    // Both rounds solve level 3, so the second finds an entry already stored for that level.
    for (const bool shortest : {false, true}) {
        SCOPED_TRACE(shortest ? "a shortest line" : "the stored solution");
        StartLevel(3);
        const int fewest = Fewest();
        // Minimum counts levels from zero, while StartLevel and Recorded count from one: level 3
        // is index 2 here. The search has to end before its answer is read.
        ASSERT_TRUE(RunUntil([&] { return !tally->Minimum()->IsSearching(2); }));
        ASSERT_EQ(tally->Minimum()->FewestPours(2), fewest);
        const std::vector<Data> line =
            shortest ? tally->Minimum()->AnswerFor(2)->line : manager->AutocompleteSteps();
        PourByTaps(line);
        const Solve solve = Recorded(3);
        EXPECT_EQ(solve.pours, static_cast<int>(line.size()));
        EXPECT_EQ(solve.fewestPours, fewest);
        // The stored solution may be longer than the fewest pours; the flag is expected to be true
        // only when the two lengths agree.
        EXPECT_EQ(solve.atMinimum, static_cast<int>(line.size()) == fewest);
        EXPECT_EQ(solve.undos + solve.hints + solve.extraBottles + solve.skips + solve.rewinds, 0);
    }
    EXPECT_EQ(userData->Data()->levelSolves->size(), 1u) << "the second solve replaced the first";
}

TEST_F(SolveTallyTest, EachHelpIsCountedAcrossARestartAndANewLevelStartsAfresh) {
    // Each case pairs one kind of help with the member of the solve entry that must count it, so a
    // single loop body can check them all.
    const struct {
        const char* name;
        std::function<void()> help;
        int Solve::*counted;
    } cases[] = {
        {"an undo",
         [this] {
             // One pour has to land first, so that StepBack has something to take back.
             PourByTaps({manager->AutocompleteSteps().at(0)});
             auto undo = manager->StepBack();
             ASSERT_TRUE(RunUntil([&] { return undo.IsDone(); }));
         },
         &Solve::undos},
        {"a hint",
         [this] {
             auto hint = manager->ShowHint();
             ASSERT_TRUE(RunUntil([&] { return hint.IsDone(); }));
         },
         &Solve::hints},
        {"an extra bottle",
         [this] {
             auto added = manager->AddEmptyBottle();
             ASSERT_TRUE(RunUntil([&] { return added.IsDone(); }));
         },
         &Solve::extraBottles},
        {"a rewind", [this] { tally->CountRewind(); }, &Solve::rewinds},
    };
    // The cases run on levels 1 to 4 in turn. A count carried over from the level before would
    // make the sum of the help counts 2 instead of 1.
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(number);
        c.help();
        // The help comes before the restart and the winning line after it, so the count has to
        // outlive the restart.
        auto restart = manager->Restart();
        ASSERT_TRUE(RunUntil([&] { return restart.IsDone(); }));
        PourByTaps(manager->AutocompleteSteps());
        const Solve solve = Recorded(number);
        EXPECT_EQ(solve.*c.counted, 1);
        EXPECT_EQ(solve.undos + solve.hints + solve.extraBottles + solve.skips + solve.rewinds, 1)
            << "the next level started with nothing counted";
        // Pours from before the restart are left out. In the undo case one more pour was made than
        // the stored line holds, yet only the line's length is recorded.
        EXPECT_EQ(solve.pours, static_cast<int>(manager->AutocompleteSteps().size())) << "the final line";
        ++number;
    }
}

TEST_F(SolveTallyTest, ASkipIsCountedAndIsNeverAtTheMinimum) {
    StartLevel(1);
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return play.IsDone(); }));
    const Solve solve = Recorded(1);
    EXPECT_EQ(solve.skips, 1);
    EXPECT_EQ(solve.pours, 0) << "the player poured nothing";
    EXPECT_FALSE(solve.atMinimum);
}

TEST_F(SolveTallyTest, AReplayAfterTheWinRecordsNothingNew) {
    StartLevel(1);
    PourByTaps(manager->AutocompleteSteps());
    const Solve first = Recorded(1);
    int recorded = 0;
    // Subscribed after the first solve was read, so this counter starts at zero and sees only what
    // the replay causes.
    subscriptions.push_back(tally->OnSolveRecorded().Subscribe([&](const Solve&) { ++recorded; }));
    auto replay = manager->PlayReplay(tally->Minimum()->AnswerFor(0)->line);
    ASSERT_TRUE(RunUntil([&] { return replay.IsDone(); }));
    ASSERT_TRUE(replay.Result());
    // Two more seconds give a late recording time to show up before the count is checked.
    world->AdvanceMilliseconds(2000);
    EXPECT_EQ(recorded, 0);
    ASSERT_EQ(userData->Data()->levelSolves->size(), 1u);
    EXPECT_EQ(userData->Data()->levelSolves->front().pours, first.pours);
    EXPECT_EQ(userData->Data()->levelSolves->front().skips, 0) << "a replay is no skip";
}

}  // namespace
}  // namespace brindlemoor::level::testing
