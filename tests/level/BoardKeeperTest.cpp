#include "level/BoardKeeper.h"

#include <string>
#include <vector>

#include "data/saver/Saver.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::level::testing {
namespace {

using Data = puzzle::History::Data;
using Record = data::UserData::SaveData;

class BoardKeeperTest : public LevelPlayFixture {
protected:
    void AddToScene(engine::Scene& scene) override {
        scene.CreateObject("Keeper").AddComponent<BoardKeeper>().SetLevelManager(*manager);
    }

    void Pour(const Data& step) {
        Tap(step.fromBottleIndex);
        Tap(step.toBottleIndex);
        const size_t before = manager->History().queue.size();
        ASSERT_TRUE(RunUntil([&] { return manager->History().queue.size() > before; }));
    }

    // The record as the save file holds it, after the delayed save.
    std::shared_ptr<Record> Saved() {
        world->AdvanceMilliseconds(1100);
        for (int frame = 0; frame < 5; ++frame) {
            world->RunFrame();
            data::SaverBase::WaitForPendingWork();
        }
        return data::Saver<Record>::Load(
            data::Saver<Record>::FullPath(data::UserData::Folder, data::UserData::FileName));
    }

    static LevelManager::BoardToResume ToResume(const data::UserData::LevelInProgressData& kept) {
        LevelManager::BoardToResume board{kept.levelIndex, kept.startFingerprint, kept.extraBottles, {}};
        for (const auto& pour : kept.pours) {
            board.pours.push_back({pour.from, pour.to, pour.layers});
        }
        return board;
    }

    std::vector<Data> History() const {
        return {manager->History().queue.begin(), manager->History().queue.end()};
    }
};

TEST_F(BoardKeeperTest, ThePoursAndAnAddedBottleAreSavedAndComeBackAsTheyWereWithTheirUndo) {
    StartLevel(1);
    const size_t bottles = manager->GlassInstaces().size();
    auto add = manager->AddEmptyBottle();
    ASSERT_TRUE(RunUntil([&] { return add.IsDone(); }));
    Pour(manager->AutocompleteSteps().at(0));
    const auto afterFirst = Layout();
    Pour(manager->AutocompleteSteps().at(1));
    const auto board = Layout();
    const std::vector<Data> history = History();

    const std::shared_ptr<Record> saved = Saved();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->levelInProgress, nullptr);
    const auto& kept = *saved->levelInProgress;
    EXPECT_EQ(kept.levelIndex, 1);
    EXPECT_EQ(kept.extraBottles, 1);
    ASSERT_EQ(kept.pours.size(), 2u);
    EXPECT_EQ(kept.pours[1].from, history[1].fromBottleIndex);
    EXPECT_EQ(kept.pours[1].to, history[1].toBottleIndex);
    EXPECT_EQ(kept.pours[1].layers, history[1].colorLayers);

    // The next game: the level starts on the kept board.
    manager->ResumeOnNextStart(ToResume(kept));
    StartLevel(1);
    EXPECT_EQ(manager->GlassInstaces().size(), bottles + 1);
    EXPECT_EQ(Layout(), board);
    EXPECT_EQ(History(), history);
    const std::vector<core::Vec3> places =
        puzzle::GeneratePosition(static_cast<int>(bottles + 1), manager->GlassSize());
    EXPECT_NEAR(Glass(static_cast<int>(bottles)).Transform().Position().x, places.back().x, 1e-4);
    auto undo = manager->StepBack();
    ASSERT_TRUE(RunUntil([&] { return undo.IsDone(); }));
    EXPECT_TRUE(undo.Result());
    EXPECT_EQ(Layout(), afterFirst);

    // Used once: a restart brings back the start.
    manager->CleanLevel(false);
    StartLevel(1);
    EXPECT_EQ(manager->GlassInstaces().size(), bottles);
    EXPECT_TRUE(History().empty());
}

TEST_F(BoardKeeperTest, ABoardThatDoesNotFitItsLevelIsDroppedWithAWarningAndTheLevelStartsAsUsual) {
    StartLevel(1);
    const auto start = Layout();
    const std::string fingerprint = manager->StartFingerprint();
    const Data first = manager->AutocompleteSteps().at(0);
    const struct {
        const char* name;
        LevelManager::BoardToResume board;
        const char* says;
    } cases[] = {
        {"another start",
         {1, "0000000000000000", 0, {{first.fromBottleIndex, first.toBottleIndex, first.colorLayers}}},
         "another start of the level"},
        {"a pour the board does not allow",
         {1, fingerprint, 0, {{first.fromBottleIndex, first.toBottleIndex, 4}}},
         "is not a pour this board allows"},
        {"a bottle it does not have", {1, fingerprint, 0, {{0, 40, 1}}}, "names a bottle"},
    };
    for (const auto& c : cases) {
        log::ScopedCapture capture;
        manager->CleanLevel(false);
        manager->ResumeOnNextStart(c.board);
        StartLevel(1);
        EXPECT_EQ(Layout(), start) << c.name;
        EXPECT_TRUE(History().empty()) << c.name;
        EXPECT_TRUE(
            capture->Contains(log::Level::Warn, "[LevelManager] - ***: The board kept of level 1 is dropped"))
            << c.name;
        EXPECT_TRUE(capture->Contains(log::Level::Warn, c.says)) << c.name;
    }
    // A board kept for another level waits for that level.
    manager->CleanLevel(false);
    manager->ResumeOnNextStart(
        {2, fingerprint, 0, {{first.fromBottleIndex, first.toBottleIndex, first.colorLayers}}});
    StartLevel(1);
    EXPECT_EQ(Layout(), start);
}

TEST_F(BoardKeeperTest, ACompletedLevelAndARestartClearTheKeptBoard) {
    StartLevel(1);
    Pour(manager->AutocompleteSteps().at(0));
    ASSERT_NE(Saved()->levelInProgress, nullptr);
    auto restart = manager->Restart();
    ASSERT_TRUE(RunUntil([&] { return restart.IsDone(); }));
    EXPECT_EQ(Saved()->levelInProgress, nullptr) << "a restart";

    for (const Data& step : manager->AutocompleteSteps()) {
        Pour(step);
    }
    ASSERT_TRUE(RunUntil([&] { return manager->IsCompleting(); }));
    world->AdvanceMilliseconds(LevelManager::CompletionDelayMilliseconds + 100);
    EXPECT_EQ(Saved()->levelInProgress, nullptr) << "a completed level";
}

}  // namespace
}  // namespace brindlemoor::level::testing
