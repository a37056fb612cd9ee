/*
 * Publishes show and hide commands for the level-completed view and checks what they do to the
 * player's level, the merge board and the hidden level board. A showing command changes the record
 * at once, while the earned bottle appears on the merge board about a second later. The tests
 * therefore move the world's time to just before, within or past that second. Results are read
 * both from the record in memory and from a second record loaded from the file.
 */
#include "screens/ScreenGameCompleted.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/UserData.h"
#include "data/saver/SaverBase.h"
#include "level/LevelManager.h"
#include "level/fixture/LevelPlayFixture.h"
#include "merge/MergeBoard.h"
#include "merge/MergeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/views/Signals.h"
#include "screens/CompletedView.h"
#include "screens/CompletionCelebration.h"

namespace brindlemoor::screens {
namespace {

using views::ViewCommand;

// The level-completed view in the level scene of the level tests, with a merge board, over a
// player's record in a scratch data folder.
class ScreenGameCompletedTest : public level::testing::LevelPlayFixture {
protected:
    // The frame lets the first start's bottle reach the merge board. The tests count from it: one
    // showing leads to 2 bottles, two showings to 3.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        world->RunFrame();
        ASSERT_EQ(mergeBoard->MergeUnits().size(), 1U) << "the first start's bottle";
    }

    void AddToScene(engine::Scene& scene) override {
        world->Project().BindInstance(std::make_shared<localization::Localization>(
            std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR),
            localization::FixedLocales({"en"})));
        mergeBoard = &merge::BuildMergeBoard(scene);
        BuildCompletedView(scene, *signals);
    }

    void Signal(ViewCommand command) { signals->PublishView({"Screen", "GameCompleted", command}); }

    // The record as the file holds it, read afresh.
    std::shared_ptr<data::UserData::SaveData> Saved() {
        // The pending writes must finish first, or the new reader could load an older file. The
        // load is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        data::SaverBase::WaitForPendingWork();
        data::UserData reader(world->Timers());
        EXPECT_TRUE(RunUntil([&] { return reader.Loaded(); }));
        return reader.Data();
    }

    int Level() const { return userData->Data()->gameplay->levelIndex; }

    merge::MergeManager* mergeBoard = nullptr;
};

TEST_F(ScreenGameCompletedTest, HidingOnlyWritesTheLogLine) {
    Signal(ViewCommand::Hide);
    // Longer than the second after which an earned bottle would appear, so the unchanged counts
    // below also rule out a delayed effect.
    world->AdvanceMilliseconds(1500);
    EXPECT_TRUE(world->Log().Contains(
        "[ScreenGameCompleted] - ***: ScreenGameCompleted.OnViewGameCompleted showing=False"));
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(userData->Data()->mergeSlots->size(), 1U);
    EXPECT_EQ(mergeBoard->MergeUnits().size(), 1U);
    EXPECT_EQ(manager->Transform().LocalScale().x, 1) << "the board stays";
}

TEST_F(ScreenGameCompletedTest, ShowingHidesTheBoardAdvancesAndShowsTheEarnedBottleASecondLater) {
    // Each round builds on the one before, so the level goes 1, 2, 3, 4 and the bottles grow by
    // one a round. That is why both are read again before the signal.
    for (const ViewCommand showing :
         {ViewCommand::Show, ViewCommand::InstantShow, ViewCommand::ReverseHide}) {
        SCOPED_TRACE(views::ToString(showing));
        const int level = Level();
        const size_t bottles = mergeBoard->MergeUnits().size();
        Signal(showing);
        EXPECT_EQ(Level(), level + 1);
        EXPECT_EQ(userData->Data()->mergeSlots->size(), bottles + 1) << "the record holds the bottle at once";
        world->AdvanceMilliseconds(1000);
        EXPECT_EQ(mergeBoard->MergeUnits().size(), bottles)
            << "shown on the board a second after the next frame";
        EXPECT_EQ(manager->Transform().LocalScale().x, 0) << "the board is hidden";
        // The second is counted from the next frame, so at 1000 ms the bottle is still missing and
        // a further 40 ms brings it.
        world->AdvanceMilliseconds(40);
        ASSERT_EQ(mergeBoard->MergeUnits().size(), bottles + 1);
        // Brings the board back to full size, so that the next round has to hide it anew.
        manager->Transform().SetLocalScale({1, 1, 1});
    }
    EXPECT_TRUE(world->Log().Contains("ScreenGameCompleted.OnViewGameCompleted showing=True"));
}

TEST_F(ScreenGameCompletedTest, TwoShowingSignalsAdvanceByTwoAndEarnTwoBottles) {
    // No time passes between the two signals, so the second arrives while the first bottle is
    // still waiting to be shown. Neither may swallow the other: level 1 becomes 3, and one bottle
    // becomes three.
    Signal(ViewCommand::Show);
    Signal(ViewCommand::Show);
    world->AdvanceMilliseconds(1100);
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(mergeBoard->MergeUnits().size(), 3U);
    const auto saved = Saved();
    EXPECT_EQ(saved->gameplay->levelIndex, 3);
    EXPECT_EQ(saved->mergeSlots->size(), 3U);
}

// The player quits in the second between the completion and the bottle's showing: the file holds
// the new level and the bottle it earned together.
TEST_F(ScreenGameCompletedTest, AQuitInTheSecondAfterCompletionKeepsLevelAndBottleTogether) {
    Signal(ViewCommand::Show);
    world->AdvanceMilliseconds(300);
    ASSERT_TRUE(userData->OnQuit());
    const auto saved = Saved();
    EXPECT_EQ(saved->gameplay->levelIndex, 2);
    ASSERT_EQ(saved->mergeSlots->size(), 2U);
    EXPECT_EQ(saved->mergeSlots->back().level, 0);
    // Position 0 belongs to the first start's bottle, so the earned one must have been given
    // another place.
    EXPECT_NE(saved->mergeSlots->back().positionIndex, 0);
}

TEST_F(ScreenGameCompletedTest, AFullBoardStillAdvancesTheLevel) {
    // Starts at 1 because the first start's bottle already holds position 0. With the others
    // filled there is no place for an earned bottle, and the total of 16 must not grow.
    for (int position = 1; position < merge::MergeManager::maxSkins; ++position) {
        ASSERT_NE(mergeBoard->CreateNew(data::UserData::MergeSlotData{1, position}, false), nullptr);
    }
    Signal(ViewCommand::Show);
    world->AdvanceMilliseconds(1100);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(userData->Data()->mergeSlots->size(), 16U);
    EXPECT_EQ(Saved()->gameplay->levelIndex, 2);
}

TEST_F(ScreenGameCompletedTest, TheFinishedBottlesBurstInTheirColoursAndTheBurstsEnd) {
    auto start = manager->StartLevel(1);
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
    auto* celebration = world->Engine().FindObjectsOfType<CompletionCelebration>().front();
    int filled = 0;
    // A bottle with anything in layer 0 counts as filled. Bottles left empty are expected to give
    // no burst.
    for (const level::GlassUnit* glass : manager->GlassInstaces()) {
        filled += glass->GetColorFullness(0) > 0 ? 1 : 0;
    }
    Signal(ViewCommand::Show);
    EXPECT_EQ(celebration->BurstCount(), filled);
    // The time a burst lasts plus the life of its last sparks, in milliseconds, with 40 ms to
    // spare for the frame that clears it.
    world->AdvanceMilliseconds(
        1000 * (CompletionCelebration::BurstSeconds + CompletionCelebration::SparkLifetimeSeconds) + 40);
    EXPECT_EQ(celebration->BurstCount(), 0);
}

}  // namespace
}  // namespace brindlemoor::screens
