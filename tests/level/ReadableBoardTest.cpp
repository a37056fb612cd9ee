/*
 * Plays level 1 through simulated taps and checks what the player sees on the board: a lifted
 * bottle that is put down when a bottle is added, the marks and pointer of a hint, and the shake
 * of a refused pour. The tests step the world's clock until an operation is done, then read the
 * state back from the manager, the bottles and the hint pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "level/fixture/LevelPlayFixture.h"

namespace brindlemoor::level::testing {
namespace {

using ReadableBoardTest = LevelPlayFixture;
using Data = puzzle::History::Data;

TEST_F(ReadableBoardTest, AnExtraBottleAddedWhileOneIsLiftedPutsItDownFirst) {
    StartLevel(1);
    Tap(0);
    // Confirms the lift first; otherwise the -1 below could hold without a bottle having been put
    // down.
    ASSERT_EQ(manager->SelectedGlassIndex(), 0);
    auto add = manager->AddEmptyBottle();
    ASSERT_TRUE(RunUntil([&] { return add.IsDone(); }));
    EXPECT_EQ(manager->SelectedGlassIndex(), -1);
    int chosen = -1;
    subscriptions.push_back(manager->OnUnitChoosen().Subscribe([&](const int& index) { chosen = index; }));
    Tap(1);
    EXPECT_EQ(chosen, 1) << "the next tap lifts, it does not pour from the bottle put down";
    EXPECT_EQ(manager->ActiveAnimationsCount().Value(), 0) << "no pour began";
}

TEST_F(ReadableBoardTest, AHintMarksItsBottlesAndItsPointerStaysVisibleUntilItReachesTheTarget) {
    StartLevel(1);
    auto hint = manager->ShowHint();
    ASSERT_TRUE(RunUntil([&] { return hint.IsDone(); }));
    ASSERT_TRUE(hint.Result());
    int marked = 0;
    for (GlassUnit* glass : manager->GlassInstaces()) {
        marked += glass->IsMarked() ? 1 : 0;
    }
    EXPECT_EQ(marked, 2) << "the source and the target";
    const double shown = Now();
    world->AdvanceMilliseconds(650);
    EXPECT_NEAR(hintPointer->Color().a, 1, 1e-3)
        << "still fully visible just before the target, " << Now() - shown << " s in";
    // The first stored step is played with two taps, source and then target, so the pour that
    // clears the marks is one the board accepts.
    const Data step = manager->AutocompleteSteps().at(0);
    Tap(step.fromBottleIndex);
    Tap(step.toBottleIndex);
    world->RunFrame();
    for (GlassUnit* glass : manager->GlassInstaces()) {
        EXPECT_FALSE(glass->IsMarked()) << "a pour ends the hint";
    }
}

TEST_F(ReadableBoardTest, ARefusedPourShakesItsBottle) {
    StartLevel(1);
    // The added bottle is empty: it has nothing to pour, so a pour from it is refused.
    auto add = manager->AddEmptyBottle();
    ASSERT_TRUE(RunUntil([&] { return add.IsDone(); }));
    // The added bottle is the last in the list, hence size less one.
    const int source = static_cast<int>(manager->GlassInstaces().size()) - 1;
    const int full = 0;
    Tap(source);
    Tap(full);
    world->RunFrame();
    EXPECT_TRUE(Glass(source).IsShaking());
    world->AdvanceMilliseconds(GlassUnit::ShakeSeconds * 1000 / 4);
    EXPECT_GT(std::abs(Glass(source).Transform().LocalEulerAngles().z), 3) << "it turns visibly";
    // A whole shake length comes on top of the quarter already run, so with the extra 100 ms the
    // clock is past the end.
    world->AdvanceMilliseconds(GlassUnit::ShakeSeconds * 1000 + 100);
    EXPECT_FALSE(Glass(source).IsShaking());
    EXPECT_NEAR(Glass(source).Transform().LocalEulerAngles().z, 0, 1e-4) << "and stands upright again";
}

}  // namespace
}  // namespace brindlemoor::level::testing
