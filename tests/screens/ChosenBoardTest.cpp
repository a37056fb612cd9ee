/*
 * Plays boards chosen from the main screen through to the level-completed view and checks what
 * that view records and copies. A board goes into BoardChoice, is taken out and started by its
 * seed, and is solved by taps; the completed view is then shown through a signal. The tests
 * compare the saved data and the recorded clipboard with what a daily, a coded and an ordinary
 * level should leave behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "data/UserData.h"
#include "level/LevelManager.h"
#include "level/fixture/LevelPlayFixture.h"
#include "merge/MergeBoard.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/services/Clipboard.h"
#include "platform/views/Signals.h"
#include "puzzle/DailyPuzzle.h"
#include "puzzle/LevelCode.h"
#include "screens/BoardChoice.h"
#include "screens/CompletedCodeLine.h"
#include "screens/CompletedView.h"

namespace brindlemoor::screens {
namespace {

using views::ViewCommand;

// The level-completed view over a board chosen from the main screen (the daily puzzle, a code).
class ChosenBoardTest : public level::testing::LevelPlayFixture {
protected:
    // The base fixture comes first because the frame below needs its world. The recording
    // clipboard is installed before that frame runs.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        clipboardScope.emplace(services::PlatformServices{.clipboard = clipboard});
        world->RunFrame();
    }
    // Undoes SetUp in reverse: the clipboard override goes before the base fixture is torn down.
    void TearDown() override {
        clipboardScope.reset();
        LevelPlayFixture::TearDown();
    }

    void AddToScene(engine::Scene& scene) override {
        world->Project().BindInstance(std::make_shared<localization::Localization>(
            std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR),
            localization::FixedLocales({"en"})));
        // The fixture keeps the same instance that it binds, so a test can put a board into it and
        // later see what is left.
        choice = std::make_shared<BoardChoice>(puzzle::LevelsData{}, palette);
        world->Project().BindInstance(choice);
        merge::BuildMergeBoard(scene);
        BuildCompletedView(scene, *signals);
    }

    // Chooses `code`, builds its board as the level screen does and plays its stored solution by taps.
    int PlayChosen(const puzzle::LevelCode& code, bool daily) {
        choice->Choose(code, daily);
        // Take hands over the board that Choose has just stored, which is why it is dereferenced
        // without a check.
        const std::optional<BoardChoice::Board> board = choice->Take();
        auto start = manager->StartBoard(board->seed, level::LevelManager::NotALevel);
        EXPECT_TRUE(RunUntil([&] { return start.IsDone(); }));
        EXPECT_TRUE(start.Result());
        // The solution is read before the first tap, so it belongs to the untouched board.
        const auto steps = manager->AutocompleteSteps();
        // A pour takes two taps, source and then target. The long wait after the second lets the
        // pour finish before the next step begins.
        for (const auto& step : steps) {
            Tap(step.fromBottleIndex);
            world->AdvanceMilliseconds(300);
            Tap(step.toBottleIndex);
            world->AdvanceMilliseconds(6000);
        }
        EXPECT_TRUE(manager->IsLevelCompleted());
        // The test itself sends the command that shows the completed view; the checks on saved
        // data and clipboard come after it.
        signals->PublishView({"Screen", "GameCompleted", ViewCommand::Show});
        return static_cast<int>(steps.size());
    }

    std::shared_ptr<services::RecordingClipboard> clipboard =
        std::make_shared<services::RecordingClipboard>();
    std::optional<services::ScopedPlatform> clipboardScope;
    std::shared_ptr<BoardChoice> choice;
};

TEST_F(ChosenBoardTest, TheDailyPuzzleKeepsTheLevelAndRecordsTheDayWithItsMinimum) {
    const puzzle::CalendarDate monday{2026, 12, 21};
    const int pours = PlayChosen(puzzle::LevelCode::ForDaily(monday), true);
    // Held by reference so that the wait below sees the minimum once it is written.
    const data::UserData::SaveData& record = *userData->Data();
    EXPECT_EQ(record.gameplay->levelIndex, 1) << "a chosen board does not advance the saved level";
    EXPECT_EQ(record.mergeSlots->size(), 1U) << "nor earn a merge bottle";
    EXPECT_EQ(record.daily->date, "2026-12-21");
    EXPECT_TRUE(record.daily->done);
    EXPECT_EQ(record.daily->pours, pours);
    EXPECT_EQ(record.daily->streak, 1);
    ASSERT_TRUE(RunUntil([&] { return record.daily->minimumPours > 0; })) << "searched on a worker";
    // The stored solution need not be the shortest, so the minimum may be lower than the pours
    // played but not higher.
    EXPECT_LE(record.daily->minimumPours, pours);
    EXPECT_EQ(clipboard->Texts(), std::vector<std::string>{puzzle::LevelCode::ForDaily(monday).ToString()});
    EXPECT_TRUE(
        world->Log().Contains("Copied the board's code " + puzzle::LevelCode::ForDaily(monday).ToString()));
}

TEST_F(ChosenBoardTest, ACodedBoardKeepsTheLevelAndTheDailyRecordAndAfterItTheSavedLevelPlays) {
    // The seed is that of a daily puzzle, yet the board is chosen with daily set to false: the
    // flag decides whether the day is recorded, not the seed.
    const puzzle::LevelCode code =
        puzzle::LevelCode::ForBoard(puzzle::DailyPuzzle::Of({2026, 12, 22}, 12).seed);
    PlayChosen(code, false);
    const data::UserData::SaveData& record = *userData->Data();
    EXPECT_EQ(record.gameplay->levelIndex, 1);
    EXPECT_EQ(record.daily->date, "") << "only the daily puzzle of the main screen counts";
    EXPECT_EQ(clipboard->Texts(), std::vector<std::string>{code.ToString()});
    // PlayChosen has already taken the board, so a second Take must find nothing.
    EXPECT_FALSE(choice->Take().has_value()) << "the next showing plays the saved level";
    EXPECT_FALSE(choice->Playing().has_value());
}

TEST_F(ChosenBoardTest, TheSavedLevelShowsAndCopiesItsLevelCode) {
    StartLevel(3);
    signals->PublishView({"Screen", "GameCompleted", ViewCommand::Show});
    EXPECT_EQ(clipboard->Texts(), std::vector<std::string>{puzzle::LevelCode::ForLevel(3).ToString()});
    // Level 3 is on show, but the saved index goes from 1 to 2: it moves on by one from its own
    // value and does not follow the level played.
    EXPECT_EQ(userData->Data()->gameplay->levelIndex, 2) << "the saved level advances as before";
}

}  // namespace
}  // namespace brindlemoor::screens
