#include "screens/ScreenGameCompleted.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <optional>

#include "data/UserData.h"
#include "data/saver/SaverBase.h"
#include "level/CameraInstaller.h"
#include "level/CameraOrthoZoomer.h"
#include "level/ColorSortInstaller.h"
#include "level/GlassTemplate.h"
#include "level/LevelContent.h"
#include "level/LevelManager.h"
#include "merge/MergeBoard.h"
#include "merge/MergeManager.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/Random.h"
#include "platform/testing/TestWorld.h"
#include "platform/views/Signals.h"
#include "screens/CompletedView.h"
#include "screens/CompletionCelebration.h"

namespace brindlemoor::screens {
namespace {

using views::ViewCommand;

// The level-completed view in a game scene with its level controller and a merge board, over a
// player's record in a scratch data folder.
class ScreenGameCompletedTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::filesystem::temp_directory_path() /
                  ("brindlemoor-screens-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scratch);
        platform.emplace(
            services::PlatformServices{std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR),
                                       std::make_shared<services::FakeDevice>("screens-tests", scratch),
                                       std::make_shared<services::DefaultRandom>(3u), nullptr});
        world = std::make_unique<brindlemoor::testing::TestWorld>();
        userData = std::make_shared<data::UserData>(world->Timers());
        ASSERT_TRUE(RunUntil([this] { return userData->Loaded(); }));
        world->Project().BindInstance(userData);
        world->Project().BindInstance(signals);
        world->Project().BindInstance(std::make_shared<localization::Localization>(
            std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR),
            localization::FixedLocales({"en"})));
        world->Project().BindInstance(std::make_shared<puzzle::LevelsData>(
            level::LoadLevelsData(std::filesystem::path(BRINDLEMOOR_ASSETS_DIR) / "levels.json")));
        world->LoadScene("Game", [this](engine::Scene& scene) {
            auto& cameraObject = scene.CreateObject("Main Camera");
            auto& camera = cameraObject.AddComponent<engine::Camera>();
            camera.SetMain(true);
            camera.SetAspect(core::LogicalScreenSize.x / core::LogicalScreenSize.y);
            auto& zoomer = cameraObject.AddComponent<level::CameraOrthoZoomer>();
            cameraObject.AddComponent<level::CameraInstaller>().SetCameraOrthoZoomer(zoomer);
            auto& board = scene.CreateObject("Level");
            levelManager = &board.AddComponent<level::LevelManager>();
            levelManager->SetColorsPalette(
                level::LoadPalette(std::filesystem::path(BRINDLEMOOR_ASSETS_DIR) / "palette.json"));
            levelManager->SetGlassRoot(board.AddChild("Glasses").Transform());
            auto& installer = board.AddComponent<level::ColorSortInstaller>();
            installer.SetGlassUnitPrefabs(level::GlassTemplates());
            installer.SetLevelManager(*levelManager);
            mergeBoard = &merge::BuildMergeBoard(scene);
            BuildCompletedView(scene, *signals);
        });
        world->RunFrame();
        ASSERT_EQ(mergeBoard->MergeUnits().size(), 1U) << "the first start's bottle";
    }

    void TearDown() override {
        world.reset();
        userData.reset();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
        platform.reset();
        std::filesystem::remove_all(scratch);
    }

    bool RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 500; ++frame) {
            if (condition()) {
                return true;
            }
            data::SaverBase::WaitForPendingWork();
            world->RunFrame();
        }
        return condition();
    }

    void Signal(ViewCommand command) { signals->PublishView({"Screen", "GameCompleted", command}); }

    // The record as the file holds it, read afresh.
    std::shared_ptr<data::UserData::SaveData> Saved() {
        data::SaverBase::WaitForPendingWork();
        data::UserData reader(world->Timers());
        EXPECT_TRUE(RunUntil([&] { return reader.Loaded(); }));
        return reader.Data();
    }

    int Level() const { return userData->Data()->gameplay->levelIndex; }

    std::filesystem::path scratch;
    std::optional<services::ScopedPlatform> platform;
    std::unique_ptr<brindlemoor::testing::TestWorld> world;
    std::shared_ptr<data::UserData> userData;
    std::shared_ptr<views::Signals> signals = std::make_shared<views::Signals>();
    level::LevelManager* levelManager = nullptr;
    merge::MergeManager* mergeBoard = nullptr;
};

TEST_F(ScreenGameCompletedTest, HidingOnlyWritesTheLogLine) {
    Signal(ViewCommand::Hide);
    world->AdvanceMilliseconds(1500);
    EXPECT_TRUE(world->Log().Contains(
        "[ScreenGameCompleted] - ***: ScreenGameCompleted.OnViewGameCompleted showing=False"));
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(userData->Data()->mergeSlots->size(), 1U);
    EXPECT_EQ(mergeBoard->MergeUnits().size(), 1U);
    EXPECT_EQ(levelManager->Transform().LocalScale().x, 1) << "the board stays";
}

TEST_F(ScreenGameCompletedTest, ShowingHidesTheBoardAdvancesAndShowsTheEarnedBottleASecondLater) {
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
        EXPECT_EQ(levelManager->Transform().LocalScale().x, 0) << "the board is hidden";
        world->AdvanceMilliseconds(40);
        ASSERT_EQ(mergeBoard->MergeUnits().size(), bottles + 1);
        levelManager->Transform().SetLocalScale({1, 1, 1});
    }
    EXPECT_TRUE(world->Log().Contains("ScreenGameCompleted.OnViewGameCompleted showing=True"));
}

TEST_F(ScreenGameCompletedTest, TwoShowingSignalsAdvanceByTwoAndEarnTwoBottles) {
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
    EXPECT_NE(saved->mergeSlots->back().positionIndex, 0);
}

TEST_F(ScreenGameCompletedTest, AFullBoardStillAdvancesTheLevel) {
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
    auto start = levelManager->StartLevel(1);
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
    auto* celebration = world->Engine().FindObjectsOfType<CompletionCelebration>().front();
    int filled = 0;
    for (const level::GlassUnit* glass : levelManager->GlassInstaces()) {
        filled += glass->GetColorFullness(0) > 0 ? 1 : 0;
    }
    Signal(ViewCommand::Show);
    EXPECT_EQ(celebration->BurstCount(), filled);
    world->AdvanceMilliseconds(
        1000 * (CompletionCelebration::BurstSeconds + CompletionCelebration::SparkLifetimeSeconds) + 40);
    EXPECT_EQ(celebration->BurstCount(), 0);
}

}  // namespace
}  // namespace brindlemoor::screens
